// What a texture class answers for the operations it does not provide.
#include "engine/gfx/Texture.h"

#include "engine/core/ExceptionLog.h"

// Gives the operations that CTexture declares without an inline body a default that raises a fatal
// error with a short code, so calling one that a texture class has not overridden ends there. The
// value-returning bodies have no return statement, so they depend on RaiseFatalError not coming
// back to its caller. Three codes are shared and do not single out one operation: e93 by
// UpdateFrame and IsAutoAnimate, e97 by LoadTexEx and the package-and-index LoadTex, and e110 by
// CreateTexFromJpg and ReflashTexMem. A class replaces a LoadTex overload only by matching its
// parameters exactly, allocator included.
void CTexture::GetSize(int*, int*) { RaiseFatalError("e75"); }
int CTexture::GetWidth() { RaiseFatalError("e76"); }
int CTexture::GetHeight() { RaiseFatalError("e77"); }
int CTexture::GetImageWidth() { RaiseFatalError("e78"); }
int CTexture::GetImageHeight() { RaiseFatalError("e79"); }
int CTexture::GetOffsetX() { RaiseFatalError("e80"); }
int CTexture::GetOffsetY() { RaiseFatalError("e81"); }
void CTexture::SetOffset(int, int) { RaiseFatalError("e82"); }
int CTexture::GetFrameInterval() { RaiseFatalError("e83"); }
int CTexture::GetFlags() { RaiseFatalError("e84"); }
void CTexture::SetFlags(int) { RaiseFatalError("e85"); }
int CTexture::GetFrameCount() { RaiseFatalError("e86"); }
int CTexture::GetCurFrame() { RaiseFatalError("e87"); }
int CTexture::GetMemSize() { RaiseFatalError("e88"); }
void CTexture::GetAnimState(TexAnimState*) { RaiseFatalError("e89"); }
void CTexture::SetAnimState(const TexAnimState*) { RaiseFatalError("e90"); }
int CTexture::SetFrameInterval(int) { RaiseFatalError("e91"); }
int CTexture::SetFrame(int, int) { RaiseFatalError("e92"); }
int CTexture::UpdateFrame() { RaiseFatalError("e93"); }
int CTexture::IsAutoAnimate() { RaiseFatalError("e93"); }
int CTexture::IsPointInTex(int, int) { RaiseFatalError("e94"); }
int CTexture::LoadTex(int, int, TexAllocator) { RaiseFatalError("e97"); }
int CTexture::LoadTex(DWORD, TexAllocator) { RaiseFatalError("e96"); }
int CTexture::LoadTex(const char*, TexAllocator) { RaiseFatalError("e95"); }
int CTexture::LoadTexEx(int, int, int) { RaiseFatalError("e97"); }
int CTexture::CreateTexFromDxt(int, const void*, int, int) { RaiseFatalError("e109"); }
int CTexture::CreateTex(const BYTE*, int) { RaiseFatalError("e108"); }
int CTexture::CreateTex(int, int, const WORD*) { RaiseFatalError("e98"); }
int CTexture::CreateTexFromJpg(const char*) { RaiseFatalError("e110"); }
int CTexture::ReleaseTexture(int) { RaiseFatalError("e99"); }
int CTexture::ReflashTexMem(TexAllocator) { RaiseFatalError("e110"); }
