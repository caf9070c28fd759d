// Stand-in until the sprite texture class exists: no texture can be made.
#include "engine/Texture.h"

CTexture* NewSpriteTexture() { return nullptr; }
