// ContentChecker: everything the game assumes about content/, checked in one pass.
//
// Maps: each of the 1000 stages and 30 hundred-ball maps parses with the game's loader and writes
// back to the identical text; board widths, whole lines, bosses, hole pairs, multi-cell blocks, room
// at the bottom, rising stars, first appearance of every kind on its tutorial stage, and a clear by
// the paper player. Tables: line and field counts, ranges and rising costs. Terms: every term the
// game names or the content and code reference exists in all five languages with the same
// placeholders.
#pragma once

#include <string>
#include <vector>

namespace sv {

class ContentChecker {
 public:
  // `sourceRoot` (may be empty) is scanned for terms referenced by code. Playing every stage with the
  // paper player is the slow part of a check; `playStages` false leaves it out.
  ContentChecker(std::string contentDir, std::string sourceRoot, bool playStages = true);

  // Returns the problems found, one line each; empty when the content is sound.
  std::vector<std::string> Run();

 private:
  void CheckMaps();
  void CheckTables();
  void CheckTerms();
  void Problem(const std::string& where, const std::string& what);
  bool Read(const std::string& relPath, std::string& out);

  std::string content_;
  std::string source_;
  bool playStages_;
  std::vector<std::string> problems_;
  std::vector<std::string> referencedTerms_;  // (term) from content and code, checked last
  std::vector<std::string> referencedFrom_;
};

}  // namespace sv
