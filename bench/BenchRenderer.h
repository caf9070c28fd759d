// The program's renderer on the software device with simulated display for
// the benchmarks, installed as g_pGraphic while it lives.
#pragma once

#include "engine/gfx/GraphicD3D.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"

class BenchRenderer {
 public:
  // With a window, each frame's end presents to it.
  explicit BenchRenderer(int width = 800, int height = 600, HWND window = nullptr) {
    platform::ResetD3dAdapter();
    platform::SimulateDisplay();
    g_pGraphic = &m_Renderer;
    m_Renderer.CreateWindowDX(window, 0, 0, width, height, 3, 0, -1);
    m_Renderer.InitTexMemoryCache(-1);
  }
  ~BenchRenderer() { g_pGraphic = nullptr; }
  BenchRenderer(const BenchRenderer&) = delete;
  BenchRenderer& operator=(const BenchRenderer&) = delete;

  // One frame cleared to black around what `draw` draws.
  template <class Draw>
  void Frame(Draw draw) {
    m_Renderer.Clear(nullptr, 0xFF000000);
    m_Renderer.BeginScene(1, 0);
    draw();
    m_Renderer.EndScene(nullptr, nullptr);
  }
  CGraphicD3Dn& Renderer() { return m_Renderer; }

 private:
  CGraphicD3Dn m_Renderer;
};
