// A data folder and a program folder for tests of the glyph files and text
// drawing: the glyph files of both forms are written from the databuilder's
// synthetic pattern source. The guard points DataDir and ProgramDir at the
// folders and puts the character form, the glyph buffers and the folders
// back as they were when it ends.
#pragma once

#include <filesystem>
#include <string>

#include "glyph_writer.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "text/glyph_files.h"

class GlyphFolders {
 public:
  // Writes the pattern glyph files of both forms unless withFiles is false.
  explicit GlyphFolders(bool withFiles = true)
      : oldData_(DataDir), oldProgram_(ProgramDir), oldSetting_(ChineseTypeSetting),
        oldForm_(GlyphChineseType) {
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(program());
    DataDir = data().string() + "/";
    ProgramDir = program().string() + "/";
    if (withFiles) {
      for (int form = 0; form < 2; ++form) WriteForm(form);
    }
  }
  ~GlyphFolders() {
    FreeGlyphFiles();
    DataDir = oldData_;
    ProgramDir = oldProgram_;
    ChineseTypeSetting = oldSetting_;
    GlyphChineseType = oldForm_;
  }
  GlyphFolders(const GlyphFolders&) = delete;
  GlyphFolders& operator=(const GlyphFolders&) = delete;

  std::filesystem::path data() const { return dir_.path() / "data"; }
  std::filesystem::path program() const { return dir_.path() / "program"; }
  std::filesystem::path font(const std::string& name) const { return data() / "font" / name; }
  std::filesystem::path ini() const { return program() / "GameSetting.ini"; }

  // The pattern files of one form, built once per test program.
  static const databuilder::GlyphFiles& PatternFiles(int form) {
    static const databuilder::GlyphFiles files[2] = {Build(0), Build(1)};
    return files[form == 1 ? 1 : 0];
  }
  void WriteForm(int form) const {
    std::filesystem::create_directories(data() / "font");
    const char* ext = form == 1 ? ".twn" : ".jpc";
    databuilder::WriteFileBytes(font(std::string("kordu1") + ext), PatternFiles(form).small);
    databuilder::WriteFileBytes(font(std::string("kordu2") + ext), PatternFiles(form).large);
  }

 private:
  static databuilder::GlyphFiles Build(int form) {
    databuilder::PatternGlyphSource source(form);
    return databuilder::BuildGlyphFiles(source);
  }

  TempDir dir_;
  std::string oldData_;
  std::string oldProgram_;
  int oldSetting_;
  int16_t oldForm_;
};
