#pragma once

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"

namespace engine {

// Groups the writes made while it lives into one durable step of the installed store.
class PrefBatch {
public:
    PrefBatch() : store_(Prefs::Store()) { store_.BeginBatch(); }
    ~PrefBatch() { store_.EndBatch(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

private:
    PrefStore& store_;
};

}  // namespace engine
