#pragma once
// A fresh directory for the files of one test, removed with the object.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempDir {
public:
  TempDir()
  {
    std::string pattern = testing::TempDir() + "pravlin-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    m_path = pattern;
  }
  ~TempDir()
  {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The path of a file in the directory.
  std::string Path(const std::string& name) const { return (m_path / name).string(); }

  /// Writes the text byte for byte to the file and returns its path.
  std::string Write(const std::string& name, const std::string& text) const
  {
    std::ofstream(m_path / name, std::ios::binary) << text;
    return Path(name);
  }

private:
  std::filesystem::path m_path;
};
