// CTexManage: the texture manager (textures asked for by id, loaded on a worker
// thread, cached within the memory budget). The frame loop reads its pool sizes
// and its report.
#pragma once

class CTexture;

class CTexManage {
 public:
  virtual ~CTexManage() = default;
  // The picture (package, index) of a pool, or null while it is not loaded yet.
  virtual CTexture* GetTex(int pool, int package, int index, int priority = 0, int kind = 0) {
    (void)pool, (void)package, (void)index, (void)priority, (void)kind;
    return nullptr;
  }
  int GetPoolSizeKB(int pool) const { return pool == 0 ? m_nPoolKB[0] : m_nPoolKB[1]; }
  void GetReport(char* text, int size) const;
  void SetBudget(int bytes) { m_nBudget = bytes; }
  int GetBudget() const { return m_nBudget; }

 private:
  int m_nPoolKB[2] = {0, 0};
  int m_nBudget = 0;
};

extern CTexManage* g_pTexManage;
