/*
 * Answers mail requests with a single fixed letter, whose only changing part is the caller's read
 * flag. DemoMailRequestAnswer picks the payloads and updates the flag; DemoAnswerMail sends them
 * in order and prints what happened.
 */
#include "demo_mail.h"
#include "demo_answers.h"

#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string MailTitleField(const std::string& title) {
  // As a client sends it: filled with spaces to 30 bytes.
  std::string t = title.substr(0, 30);
  // Shorter titles are padded and longer ones cut, so the text in DemoMailLetter always starts 30
  // bytes after the title does.
  t.resize(30, ' ');
  return t;
}

const std::string& MailSender() {
  static const std::string name = "系统";
  return name;
}

}  // namespace

std::string DemoNewMailSignal() { return Le(DemoSystemSender, 4) + std::string(1, '\x01'); }

std::string DemoMailList(bool read) {
  return std::string(1, static_cast<char>(MailSender().size())) + MailSender() + std::string(1, read ? '\1' : '\0') +
         MailTitleField(DemoMailTitle);
}

std::string DemoMailBody() { return std::string(DemoMailText) + "   " + "2026/1/11 5:00:00" + " "; }

// One length byte covers title and text together, so a text of 60 bytes is announced as 90. The
// sum must stay within 255.
std::string DemoMailLetter() {
  const std::string text = DemoMailBody();
  return std::string(1, static_cast<char>(MailSender().size())) + MailSender() +
         std::string(1, static_cast<char>(30 + text.size())) + MailTitleField(DemoMailTitle) + text;
}

std::vector<std::pair<int, std::string>> DemoMailRequestAnswer(const std::string& request, bool& read) {
  std::vector<std::pair<int, std::string>> answers;
  if (request.size() == 1 && static_cast<uint8_t>(request[0]) == 56)
    answers = {{62, DemoMailList(read)}, {70, DemoMailLetter()}};
  else if (request.size() == 2 && static_cast<uint8_t>(request[0]) == 58 && request[1] == 0)
    answers = {{70, DemoMailLetter()}};
  // Set only after the list was built, so the first list still shows the letter as unread. A
  // request without an answer leaves the flag alone.
  if (!answers.empty()) read = true;
  return answers;
}

bool DemoAnswerMail(TestServer& server, const std::string& request, bool& read) {
  // Kept because the next call may change the flag, while the printed line tells the state the
  // list was sent with.
  const bool wasRead = read;
  const auto answers = DemoMailRequestAnswer(request, read);
  if (answers.empty()) return false;
  for (const auto& [type, payload] : answers) server.Send(type, payload);
  if (server.OnLine)
    server.OnLine(answers.size() == 1 ? "mail read: the system's letter sent again"
                                      : std::string("mail list asked: one letter from the system (") +
                                            (wasRead ? "read" : "unread") + "), sent with its text");
  return true;
}

DemoAnswerSet DemoMailRows() {
  DemoAnswerSet set{"demo_mail.cpp", {}};
  const auto mail = +[](DemoCall& c) {
    // The result is dropped: requests of types 56 and 58 count as handled even when nothing was
    // sent.
    DemoAnswerMail(c.server, c.Message(), c.state.MailRead);
    return true;
  };
  set.AddTypes("mail", {56, 58}, DemoWhen::Always, mail);
  return set;
}

}  // namespace testserver
