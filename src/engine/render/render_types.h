#pragma once

namespace engine {

// Registers the renderer's components and assets for content.
void RegisterRenderTypes();

}  // namespace engine
