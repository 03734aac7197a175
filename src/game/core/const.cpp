/*
 * Gives the game one place to read its shared materials, colours, sprites, curves, dialogs and
 * similar records. The Describe functions list the fields of each record by name, and
 * Const::Describe lists the records themselves. Code elsewhere reads a record through a static
 * accessor, which goes through RecordOf to the current Const instance and yields null when there
 * is none. The nicknames are the exception: they are built into the code and can be had without an
 * instance.
 */
#include "game/core/const.h"

#include "engine/core/field_codecs.h"

namespace Tarvex::Constants {
namespace Generated {

// Each string is the name its field is registered under and is independent of the C++ member.
// Renaming the member alone keeps the registered name; changing the string changes it.
void Materials::Describe(engine::Fields<Materials>& f) {
    f.Field("cube", &Materials::cube);
    f.Field("AllyMat", &Materials::AllyMat);
    f.Field("EnemyMat", &Materials::EnemyMat);
    f.Field("ForegroundMats", &Materials::ForegroundMats);
    f.Field("BackgroundMats", &Materials::BackgroundMats);
    f.Field("WaterMats", &Materials::WaterMats);
    f.Field("TDPlacingAllowed", &Materials::TDPlacingAllowed);
    f.Field("TDPlacingForbidden", &Materials::TDPlacingForbidden);
    f.Field("TDRangeCircleAllowed", &Materials::TDRangeCircleAllowed);
    f.Field("TDRangeCircleForbidden", &Materials::TDRangeCircleForbidden);
    f.Field("Road1Mat", &Materials::Road1Mat);
    f.Field("Road2Mat", &Materials::Road2Mat);
}

void Colors::Describe(engine::Fields<Colors>& f) {
    f.Field("progressionPanelActive", &Colors::progressionPanelActive);
    f.Field("progressionPanelInactive", &Colors::progressionPanelInactive);
    f.Field("progressionPanelCurrent", &Colors::progressionPanelCurrent);
    f.Field("AllyHealthbar", &Colors::AllyHealthbar);
    f.Field("EnemyHealthbar", &Colors::EnemyHealthbar);
    f.Field("UpgradeEnabledColor", &Colors::UpgradeEnabledColor);
    f.Field("UpgradeDisabledColor", &Colors::UpgradeDisabledColor);
}

void Sprites::Describe(engine::Fields<Sprites>& f) {
    f.Field("skinsHelmet", &Sprites::skinsHelmet);
    f.Field("flags", &Sprites::flags);
    f.Field("upgradeSprites", &Sprites::upgradeSprites);
}

void Curves::Describe(engine::Fields<Curves>& f) {
    f.Field("linear", &Curves::linear);
    f.Field("buttonXEaseLight", &Curves::buttonXEaseLight);
    f.Field("buttonYEaseLight", &Curves::buttonYEaseLight);
    f.Field("warpX", &Curves::warpX);
    f.Field("warpY", &Curves::warpY);
}

// The record and its one field share a name, so the list sits two steps down from Const: the
// record "dialogs", then the field "dialogs" inside it.
void Dialogs::Describe(engine::Fields<Dialogs>& f) {
    f.Field("dialogs", &Dialogs::dialogs);
}

}  // namespace Generated

namespace {

// Opponent names for the city builder: invented people, first name and surname.
const std::vector<std::string>& NicknameList() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid during play. Being local to the function, the list is also ready for a Const
    // constructed during static initialization, whatever the order of the source files.
    static const std::vector<std::string> names = {
        "Aldo Brannock",       "Mira Quellwood",      "Jean-Luc Farrowby",  "Tobin Ashcombe",
        "Liesel Vantorp",      "Corin Maddox-Hale",   "Anna-Lena Struve",   "Piet Oakhollow",
        "Sunniva Kettleby",    "Rafe Dunmarrow",      "Ines Calloway",      "Bram Thistlecombe",
        "Marie-Claire Dovet",  "Osric Penhallow",     "Yara Lindqvast",     "Emil Rookwood",
        "Talia Fenwright",     "Hugo Marbeck",        "Karin Holloway",     "Lars Grimmelby",
        "Nadia Sorrelton",     "Felix Ambercroft",    "Greta Wendlebury",   "Jonah Pellingham",
        "Ana-Maria Rusescu",   "Milo Hartscombe",     "Petra Vollenbeck",   "Ivo Tarrowgate",
        "Selma Brightwater",   "Caspar Delacombe",    "Ottilie Frane",      "Ruben Stallworth",
        "Elin Morrowdale",     "Dario Castellane",    "Hedda Norrgaard",    "Quentin Ashgrove",
        "Lotte Bramhill",      "Matteo Guerrisi",     "Freya Hollingmoor",  "Anton Keswright",
        "Jean-Marc Thivierge", "Sanne Ploegmaker",    "Viktor Orlanov",     "Pia Westerhame",
        "Niko Haltunen",       "Clara Edgemoor",      "Benedikt Auerfeld",  "Rosa Valcourt",
        "Tomas Brevik",        "Ilse Kornblume",      "Arlo Fenmarsh",      "Maja Stenhammar",
        "Lukas Dornacker",     "Ada Whitlow",         "Eero Saarvinen",     "Juno Carrowmore",
        "Anna-Sofia Lenz",     "Gideon Marrowby",     "Vera Quistgaard",    "Oskar Hallbeck",
        "Leni Rosenthorn",     "Cyrus Dalbrook",      "Mette Skovgaard",    "Jasper Ellingsworth",
        "Nora Fitzbarron",     "Elias Grunwaldt",     "Tess Harrowfield",   "Linus Bergqvast",
        "Marta Zielinska",     "Soren Halvik",        "Iris Blackthorne",   "Kai Lundmark",
        "Paul-Henri Bastide",  "Ylva Ekstrand",       "Magnus Thorvaldsen", "Lina Castellor",
        "Finn Abernathy",      "Runa Isaksby",        "Theo Wainscott",     "Alma Vesterlund",
        "Jan-Erik Solheim",    "Zora Petrakis",       "Milan Hrabovsky",    "Edda Winterbourne",
        "Rasmus Krogsgaard",   "Lea Montferrand",     "Bastian Kuhlhorn",   "Hanna Ravensworth",
        "Levi Stormcrest",     "Ebba Lindholmen",     "Nils Ostergren",     "Wilma Fairbrook",
        "Mats Holmvik",        "Eva-Lotta Sundqvist", "Julian Greymantle",  "Saga Nordstrand",
        "Aurelio Mancuso",     "Kira Vasquell",       "Henrik Dahlstrom",   "Ottavia Belmonte",
    };
    return names;
}

}  // namespace

Const::Const() {
    // This is a copy, made before any described field can be set on the object. Later changes to
    // fixedValues.nicknames stay in this instance and do not reach the built-in list.
    fixedValues.nicknames = NicknameList();
}

// A new record needs an entry here to be registered and an accessor below to be reached without
// handling the instance.
void Const::Describe(engine::Fields<Const>& f) {
    f.Field("materials", &Const::materials);
    f.Field("fixedValues", &Const::fixedValues);
    f.Field("colors", &Const::colors);
    f.Field("meshes", &Const::meshes);
    f.Field("fonts", &Const::fonts);
    f.Field("sprites", &Const::sprites);
    f.Field("curves", &Const::curves);
    f.Field("dialogs", &Const::dialogs);
    f.Field("worlds", &Const::worlds);
}

// Returns the built-in list and not fixedValues.nicknames, so it works before a Const exists and
// ignores changes made to the instance's copy.
const std::vector<std::string>& Const::Nicknames() {
    return NicknameList();
}

namespace {
// Takes a pointer to a member of Const and deduces the record type R from it, so the null check is
// written once for all the accessors.
template <class R>
const R* RecordOf(R Const::*record) {
    const Const* c = Const::Instance();
    // The result points into the instance itself. Callers must check it for null and must not keep
    // it beyond the life of that Const.
    return c ? &(c->*record) : nullptr;
}
}  // namespace

// For example, &Const::materials makes R Generated::Materials, and the result is the address of
// that member in the current instance, or null without one. The accessors below work the same way.
const Generated::Materials* Const::Materials() {
    return RecordOf(&Const::materials);
}
const Generated::FixedValues* Const::FixedValues() {
    return RecordOf(&Const::fixedValues);
}
const Generated::Colors* Const::Colors() {
    return RecordOf(&Const::colors);
}
const Generated::Meshes* Const::Meshes() {
    return RecordOf(&Const::meshes);
}
const Generated::Fonts* Const::Fonts() {
    return RecordOf(&Const::fonts);
}
const Generated::Sprites* Const::Sprites() {
    return RecordOf(&Const::sprites);
}
const Generated::Curves* Const::Curves() {
    return RecordOf(&Const::curves);
}
const Generated::Dialogs* Const::Dialogs() {
    return RecordOf(&Const::dialogs);
}
// The record type here is WorldCurves, not one of the Generated types; RecordOf accepts it because
// R can be the type of any Const member.
const WorldCurves* Const::Worlds() {
    return RecordOf(&Const::worlds);
}

}  // namespace Tarvex::Constants
