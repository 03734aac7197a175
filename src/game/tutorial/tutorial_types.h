#pragma once

// Registers the first world's tutorial and its pointing aids, which hear every layer below them.
void RegisterTutorialTypes();
