/*
 * Exposes the constants asset reference as a field named _const.
 */
#include "game/core/scriptable_references.h"

#include "engine/core/field_codecs.h"

void ScriptableReferences::Describe(engine::Fields<ScriptableReferences>& f) {
    f.Field("_const", &ScriptableReferences::_const);
}
