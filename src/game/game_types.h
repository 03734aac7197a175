#pragma once

#include <span>

// One folder of src/game and the call that registers its classes.
struct GameTypeFolder {
    const char* name;
    void (*registerTypes)();
};

// Every folder in the order RegisterGameTypes registers them.
std::span<const GameTypeFolder> GameTypeFolders();

// Registers every game component and asset class with the type registry, folder by folder.
void RegisterGameTypes();
