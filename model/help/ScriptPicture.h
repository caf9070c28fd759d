// The size of a picture of a help page: frame 0 of a pack entry, through the
// texture manager. Tests and tools without textures put their own in.
#pragma once

using ScriptPictureSizeFn = bool (*)(int package, int index, int& width, int& height);
extern ScriptPictureSizeFn g_pfnScriptPictureSize;
bool DefaultScriptPictureSize(int package, int index, int& width, int& height);
// False when the picture cannot be loaded.
bool ScriptPictureSize(int package, int index, int& width, int& height);
