#pragma once

// Registers the tower-defence battle's components with their creation order.
void RegisterBattleTypes();
