// The texture class the renderer draws.
#include "engine/gfx/Texture.h"

#include <new>

#include "engine/gfx/TextureD3Df.h"

CTexture* NewSpriteTexture() { return new (std::nothrow) CTextureD3Df; }
