// The six question files of the event quizzes and the lantern riddles
// (dat\stitch.dat, dat\lightQAs.dat, dat\PumpkinQA.dat, dat\LoverQA.dat,
// dat\MedFall.dat, dat\Quorla.dat), each scrambled with its kind's key. The
// questions are our own: plain sums and village facts, with some rows whose
// right or fourth answer is "以上皆非" / "以上皆是".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "res/quiz_file.h"

namespace databuilder {

// A plain record: the question, the right answer, then three others.
QuizRecord QuizQuestion(const std::string& question, const std::string& right, const std::string& second,
                        const std::string& third, const std::string& fourth);
// The records written for a quiz kind (1, 2, 3, 5, 6, 7): 60 and more for
// the ten-question quiz, 20 riddles for the lanterns, 10 for the others.
std::vector<QuizRecord> DemoQuizRecords(uint8_t kind);
// Writes the file of the kind under dir (dat\ made when missing).
void WriteQuizFile(const std::filesystem::path& dir, uint8_t kind, const std::vector<QuizRecord>& records);
// All six files with the demo records.
void WriteQuizFiles(const std::filesystem::path& dir);
// "quizfiles OUTDIR".
Command QuizFilesCommand();

}  // namespace databuilder
