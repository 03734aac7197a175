#pragma once

// Registers the world controller components with their creation order.
void RegisterWorldTypes();
