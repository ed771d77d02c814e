// The table of the tool's commands against what it prints and what the
// README lists: a command added to one and not the others shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

}  // namespace
