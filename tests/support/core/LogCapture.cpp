/*
 * Redirects the exception log to a fresh temporary file, then restores the earlier path and
 * deletes the file.
 */
#include "support/core/LogCapture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/ExceptionLog.h"

namespace test {

ExceptionLogCapture::ExceptionLogCapture() : m_saved(GetExceptionLogPath()) {
  char pattern[] = "/tmp/orvek-log-XXXXXX";
  int fd = mkstemp(pattern);
  // mkstemp creates and opens the file; only its name is needed, because the log is set by path.
  if (fd >= 0) close(fd);
  m_path = pattern;
  SetExceptionLogPath(m_path.c_str());
}

ExceptionLogCapture::~ExceptionLogCapture() {
  SetExceptionLogPath(m_saved.c_str());
  std::remove(m_path.c_str());
}

std::string ExceptionLogCapture::Text() const {
  std::ifstream in(m_path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test
