// The table of the tool's commands against what it prints and what the
// README lists: a command added to one and not the others shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"

namespace {

// "NAME SYNOPSIS" of each command line of the README's list of tool commands.
std::set<std::string> ReadmeCommands() {
  std::ifstream in(std::string(VELLAMOR_SOURCE_DIR) + "/README.md");
  std::set<std::string> commands;
  const std::string prefix = "build/vellamor-tool ";
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string words = line.substr(prefix.size(), line.find('#') - prefix.size());
    // The list shows some options too; the table's synopsis is what comes first.
    const size_t option = words.find(" [");
    if (option != std::string::npos) words.erase(option);
    while (!words.empty() && words.back() == ' ') words.pop_back();
    commands.insert(words);
  }
  return commands;
}

TEST(ToolCommands, TheReadmeListsTheTablesCommands) {
  std::set<std::string> table;
  for (int i = 0; i < kToolCommandCount; ++i) {
    table.insert(std::string(kToolCommands[i].name) + " " + kToolCommands[i].synopsis);
  }
  EXPECT_EQ(ReadmeCommands(), table);
}

TEST(ToolCommands, TheSummaryShowsEveryRowAndFindsItByName) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  PrintToolSummary(out);
  std::fclose(out);
  const std::string summary(text, size);
  std::free(text);
  for (int i = 0; i < kToolCommandCount; ++i) {
    const ToolCommand& row = kToolCommands[i];
    SCOPED_TRACE(row.name);
    EXPECT_NE(summary.find("\n  " + std::string(row.name) + " " + row.synopsis + " "), std::string::npos);
    EXPECT_EQ(FindToolCommand(row.name), &row);
  }
  EXPECT_EQ(FindToolCommand("nothing"), nullptr);
}

// The one reading of arguments: what each option and word received, in the
// order they came, and the status. "--value" takes a value, "--switch" none,
// "--once" a value the first time only; a value "bad" is refused and so is a
// word "stop".
TEST(ToolCommands, ParseToolArgsTakesOptionsAndWordsInTheirOrder) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string seen;
  };
  const Case cases[] = {
      {{}, -1, ""},
      {{"a", "b"}, -1, "1:a 2:b "},
      {{"--value", "v", "a"}, -1, "value=v 3:a "},
      {{"a", "--value"}, -1, "1:a 2:--value "},  // no value after it: a word
      {{"--switch", "a", "--switch"}, -1, "switch 2:a switch "},
      {{"--once", "x", "--once", "y"}, -1, "once=x 3:--once 4:y "},
      {{"--value", "--help"}, -1, "value=--help "},  // a value, whatever it reads
      {{"a", "--help", "stop"}, 0, "1:a "},
      {{"-h"}, 0, ""},
      {{"a", "stop", "--value", "bad"}, 2, "1:a 2:stop "},
      {{"--value", "bad", "stop"}, 2, "value=bad "},
  };
  for (const Case& c : cases) {
    std::string seen;
    auto record = [&seen](const char* name) {
      return [&seen, name](const char* value) {
        seen += std::string(name) + (value != nullptr ? std::string("=") + value : "") + " ";
        return value == nullptr || std::string(value) != "bad";
      };
    };
    const std::vector<ToolOption> options = {
        {"--value", false, record("value")}, {"--switch", false, record("switch"), true},
        {"--once", true, record("once")}};
    std::vector<std::string> words = {"cmd"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    testing::internal::CaptureStdout();
    const int status = ParseToolArgs(static_cast<int>(argv.size()), argv.data(), "usage\n", options,
                                     [&seen](int index, const char* word) {
                                       seen += std::to_string(index) + ":" + word + " ";
                                       return std::string(word) != "stop";
                                     });
    const std::string printed = testing::internal::GetCapturedStdout();
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(printed, c.status == 0 ? "usage\n" : "");
  }
}

}  // namespace
