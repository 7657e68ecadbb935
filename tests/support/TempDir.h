#pragma once
// A fresh directory for the files of one test, removed with the object.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

/// The file's bytes, after every open output stream was flushed.
inline std::string Contents(const std::string& path)
{
  std::fflush(nullptr);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}
