// The texture class the renderer draws.
#include "engine/Texture.h"

#include <new>

#include "engine/TextureD3Df.h"

CTexture* NewSpriteTexture() { return new (std::nothrow) CTextureD3Df; }
