#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefStore;

// The whole store as one line of text, for a host whose store file reaches its real home only
// some time after it is written (the browser copies it to IndexedDB, which a page being closed
// does not wait for): the host keeps this copy where a write is done at once, and hands it back
// at the next start. The text is --dump-prefs's JSON: ints as integers, floats as numbers.
class PrefJournal {
public:
    static std::string Write(const PrefStore& store);

    // Makes the store hold exactly the journal's entries, in one write group; false, with the
    // store untouched, when the text is no journal or the store already holds just that. An
    // entry no slot can hold (a number out of an int's range, a null, a list) is dropped with a
    // log line.
    static bool Apply(PrefStore& store, std::string_view text);
};

}  // namespace engine
