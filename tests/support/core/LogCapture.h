// Points the exception log at a temporary file for one scope, so a test can read
// the lines its code logged.
#pragma once

#include <string>

namespace test {

class ExceptionLogCapture {
 public:
  ExceptionLogCapture();
  ~ExceptionLogCapture();
  std::string Text() const;

 private:
  std::string m_path;
  std::string m_saved;
};

}  // namespace test
