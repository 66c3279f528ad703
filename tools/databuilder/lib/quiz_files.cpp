/*
 * Builds question records for the event quizzes and lantern riddles and writes one file per quiz
 * kind. The command calls WriteQuizFiles, which asks DemoQuizRecords for a kind's records and
 * hands them to WriteQuizFile, where the same kind number selects the file name and the key. A
 * kind must therefore be known to the record switch, the file name lookup and the list in
 * WriteQuizFiles alike.
 */
#include "quiz_files.h"

#include <cstdio>
#include <exception>

#include "mrg_writer.h"

namespace databuilder {

QuizRecord QuizQuestion(const std::string& question, const std::string& right, const std::string& second,
                        const std::string& third, const std::string& fourth) {
  // The slot number carries the meaning: 0 is the question and 1 the right answer, so callers must
  // pass the right answer first.
  QuizRecord r{};
  SetQuizText(r, 0, question);
  SetQuizText(r, 1, right);
  SetQuizText(r, 2, second);
  SetQuizText(r, 3, third);
  SetQuizText(r, 4, fourth);
  return r;
}

namespace {

// Sums with three near misses: "a加b等于几？".
QuizRecord SumQuestion(int a, int b) {
  // For 3 and 4 the answers are 7, then 8, 6 and 9; the offsets +1, -1 and +2 keep all four
  // different.
  const int s = a + b;
  return QuizQuestion(std::to_string(a) + "加" + std::to_string(b) + "等于几？", std::to_string(s),
                      std::to_string(s + 1), std::to_string(s - 1), std::to_string(s + 2));
}

std::vector<QuizRecord> TenQuestionQuiz() {
  std::vector<QuizRecord> out = {
      QuizQuestion("演武村的村口站着谁？", "村长", "铁匠", "渔夫", "以上皆非"),
      QuizQuestion("下面哪一样不能吃？", "以上皆非", "馒头", "包子", "烧饼"),
      QuizQuestion("一天有几个时辰？", "十二个", "十个", "八个", "以上皆是"),
      QuizQuestion("下面哪些是兵器？", "以上皆是", "刀", "剑", "枪"),
      QuizQuestion("演武村在灯会时点亮几盏灯笼？", "二十盏", "十盏", "三十盏", "以上皆非"),
  };
  // The loop fills up to 64 records, so the five written questions leave 59 sums, from 3+4=7 to
  // 61+120=181. Each sum is 3 larger than the last, so none repeats.
  for (int i = 0; out.size() < 64; ++i) out.push_back(SumQuestion(3 + i, 4 + 2 * i));
  return out;
}

std::vector<QuizRecord> LanternRiddles() {
  static const char* const kRiddles[20][2] = {
      {"有面无口，有脚无手，听人讲话，陪人吃酒。(打一家具)", "桌子"},
      {"小小一间房，只有一扇窗，窗外有风景，变化实在忙。(打一物)", "电视"},
      {"千条线，万条线，掉到水里看不见。(打一自然现象)", "雨"},
      {"一口咬掉牛尾巴。(打一字)", "告"},
      {"有头无尾。(打一字)", "豆"},
      {"一加一不是二。(打一字)", "王"},
      {"人在草木中。(打一字)", "茶"},
      {"半个月亮。(打一字)", "胖"},
      {"十张口，一颗心。(打一字)", "思"},
      {"二人土上坐。(打一字)", "坐"},
      {"山上还有山。(打一字)", "出"},
      {"一月七日。(打一字)", "脂"},
      {"日落山下。(打一字)", "昌"},
      {"上不在上，下不在下。(打一字)", "卡"},
      {"两个月亮。(打一字)", "朋"},
      {"一人一张口，口下长只手。(打一字)", "拿"},
      {"画时圆，写时方，冬时短，夏时长。(打一字)", "日"},
      {"大口套小口。(打一字)", "回"},
      {"一点一横长，一撇到南洋。(打一字)", "广"},
      {"田里长草。(打一字)", "苗"},
  };
  std::vector<QuizRecord> out;
  // All riddles share these three wrong answers, so a new riddle must not have one of them as its
  // solution.
  for (const auto& r : kRiddles) out.push_back(QuizQuestion(r[0], r[1], "木", "水", "火"));
  return out;
}

std::vector<QuizRecord> FestivalQuiz(const std::string& topic) {
  std::vector<QuizRecord> out = {QuizQuestion(topic + "时最常吃什么？", "汤圆", "粽子", "月饼", "年糕")};
  // Nine sums follow, 10+7 up to 34+15; topic changes only the first question.
  for (int i = 0; out.size() < 10; ++i) out.push_back(SumQuestion(10 + 3 * i, 7 + i));
  return out;
}

std::vector<QuizRecord> LoversQuiz() {
  std::vector<QuizRecord> out = {QuizQuestion("你的伴侣最爱哪种花？", "玫瑰", "菊花", "梅花", "兰花")};
  for (int i = 0; out.size() < 10; ++i) out.push_back(SumQuestion(20 + i, 5 + i));
  return out;
}

}  // namespace

std::vector<QuizRecord> DemoQuizRecords(uint8_t kind) {
  switch (kind) {
    case 1: return TenQuestionQuiz();
    case 2: return LanternRiddles();
    case 3: return FestivalQuiz("元宵节");
    case 5: return LoversQuiz();
    case 6: return FestivalQuiz("中秋节");
    case 7: return FestivalQuiz("端午节");
    // Other kinds, 4 among them, give an empty list.
    default: return {};
  }
}

void WriteQuizFile(const std::filesystem::path& dir, uint8_t kind, const std::vector<QuizRecord>& records) {
  const char* name = QuizFileOf(kind);
  // A kind without a file name is skipped before any directory is made.
  if (name == nullptr) return;
  std::filesystem::create_directories(dir / "dat");
  // "dat\stitch.dat" -> dat/stitch.dat
  WriteFileBytes(dir / "dat" / (std::string(name).substr(4)), WriteQuizRecords(records, QuizKeyOf(kind)));
}

void WriteQuizFiles(const std::filesystem::path& dir) {
  for (uint8_t kind : {1, 2, 3, 5, 6, 7}) WriteQuizFile(dir, kind, DemoQuizRecords(kind));
}

Command QuizFilesCommand() {
  return {"quizfiles", "quizfiles OUTDIR  (dat\\stitch.dat and the other five quiz and riddle files)",
          [](int argc, char** argv) {
            // argv[0] is already OUTDIR here, not the program or command name.
            if (argc != 1) {
              std::fputs("usage: databuilder quizfiles OUTDIR\n", stderr);
              return 2;
            }
            try {
              WriteQuizFiles(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "quizfiles: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
