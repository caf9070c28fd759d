// CTexManage: the texture manager (textures asked for by id, loaded on a worker
// thread, cached within the memory budget). The frame loop reads its pool sizes
// and its report.
#pragma once

class CTexManage {
 public:
  virtual ~CTexManage() = default;
  int GetPoolSizeKB(int pool) const { return pool == 0 ? m_nPoolKB[0] : m_nPoolKB[1]; }
  void GetReport(char* text, int size) const;
  void SetBudget(int bytes) { m_nBudget = bytes; }
  int GetBudget() const { return m_nBudget; }

 private:
  int m_nPoolKB[2] = {0, 0};
  int m_nBudget = 0;
};

extern CTexManage* g_pTexManage;
