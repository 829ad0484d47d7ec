/*
 * Turns an Apertium mode line into one argument vector per stage so the pipeline can run without a
 * shell, then rewrites those vectors in place. ParseModePipeline walks the line one character at a
 * time, building a word and a stage and closing them at blanks, "|" and the end. LoadModePipeline
 * hands it the first mode file that opens. UseCompactLookups and UseLeanRules swap or wrap chosen
 * stages, and GeneratorStage finds the generator by the shape of its arguments.
 */
#include "server/apertium/apertium_mode.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vokabino {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

ModeParse Failure(std::string message) {
  ModeParse parse;
  parse.error = std::move(message);
  return parse;
}

// Looks for "-z" only after the program name and inserts it at index 1, so "apertium-tagger -g
// x.prob" becomes "apertium-tagger -z -g x.prob"; a stage that already holds "-z" anywhere keeps
// its order.
void FinishStage(StageCommand& stage) {
  bool hasFlush = false;
  for (std::size_t i = 1; i < stage.size(); ++i) hasFlush = hasFlush || stage[i] == "-z";
  if (!hasFlush) stage.insert(stage.begin() + 1, "-z");
}

}  // namespace

ModeParse ParseModePipeline(std::string_view line, UnknownWordMarks marks) {
  ModeParse parse;
  StageCommand stage;
  std::string word;
  bool inWord = false;   // a word has begun (possibly an empty quoted one)
  bool variable = false;  // the word is a bare "$n" placeholder

  // Closes the current word; a "$n" word becomes the generator's option or vanishes instead of
  // being pushed. Returns an error message, empty when all is well.
  auto endWord = [&]() -> std::string {
    if (!inWord) return {};
    if (variable) {
      if (word == "$1") {
        stage.push_back(marks == UnknownWordMarks::Kept ? "-g" : "-n");
      } else if (word != "$2") {
        return "unsupported variable " + word;
      }
    } else {
      stage.push_back(word);
    }
    word.clear();
    inWord = false;
    variable = false;
    return {};
  };
  auto endStage = [&]() -> std::string {
    // Catches a leading, doubled or trailing "|" and a blank line.
    if (stage.empty()) return "empty stage";
    FinishStage(stage);
    parse.stages.push_back(std::move(stage));
    stage.clear();
    return {};
  };

  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    std::string problem;
    if (IsBlank(c)) {
      problem = endWord();
    } else if (c == '|') {
      problem = endWord();
      if (problem.empty()) problem = endStage();
    } else if (c == '\'') {
      // Single-quoted text is taken verbatim, backslashes included, and joins the word around it:
      // a'b'c gives abc.
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return Failure("unterminated single quote");
      word.append(line.substr(i + 1, close - i - 1));
      inWord = true;
      i = close;
    } else if (c == '"') {
      inWord = true;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '$' || line[i] == '`') return Failure("substitution inside quotes");
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
      if (i >= line.size()) return Failure("unterminated double quote");
    } else if (c == '\\') {
      if (i + 1 < line.size()) word += line[++i];
      inWord = true;
    } else if (c == '$') {
      // Accepts only a whole word of "$" and one digit: "$12", "x$1" and "$1x" all fail, so
      // endWord sees exactly two characters.
      if (inWord || i + 1 >= line.size() || line[i + 1] < '0' || line[i + 1] > '9' ||
          (i + 2 < line.size() && !IsBlank(line[i + 2]) && line[i + 2] != '|')) {
        return Failure("unsupported use of $");
      }
      word = line.substr(i, 2);
      inWord = true;
      variable = true;
      // Skips the digit; the loop's own increment then moves past it.
      ++i;
    } else if (c == ';' || c == '&' || c == '<' || c == '>' || c == '`' || c == '(' ||
               c == ')') {
      return Failure(std::string("unsupported shell character ") + c);
    } else {
      if (variable) return Failure("unsupported use of $");
      word += c;
      inWord = true;
    }
    if (!problem.empty()) return Failure(problem);
  }
  if (std::string problem = endWord(); !problem.empty()) return Failure(problem);
  if (std::string problem = endStage(); !problem.empty()) return Failure(problem);
  return parse;
}

ModeParse LoadModePipeline(std::string_view directory, const std::vector<std::string>& names,
                           UnknownWordMarks marks) {
  std::string tried;
  for (const std::string& name : names) {
    const std::string path = std::string(directory) + "/" + name + ".mode";
    std::ifstream file(path);
    // A file that cannot be opened is only recorded; one that opens ends the search even if its
    // line fails to parse.
    if (!file) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    std::ostringstream text;
    text << file.rdbuf();
    ModeParse parse = ParseModePipeline(text.str(), marks);
    if (!parse.error.empty()) parse.error = path + ": " + parse.error;
    return parse;
  }
  return Failure("no Apertium mode file found (tried " + tried + ")");
}

void UseCompactLookups(std::vector<StageCommand>& stages, const std::string& tool) {
  if (tool.empty()) return;
  for (StageCommand& stage : stages) {
    // Only the exact four-word shape left by FinishStage matches, so "lt-proc -b -z x.bin" keeps
    // lt-proc because "-z" is not second.
    if (stage.size() != 4 || stage[0] != "lt-proc" || stage[1] != "-z") continue;
    if (stage[2] == "-b" || stage[2] == "-g" || stage[2] == "-n") stage[0] = tool;
  }
}

void UseLeanRules(std::vector<StageCommand>& stages, const std::string& tool) {
  if (tool.empty()) return;
  for (StageCommand& stage : stages) {
    if (stage.empty() || (stage[0] != "apertium-transfer" && stage[0] != "apertium-interchunk" &&
                          stage[0] != "apertium-postchunk"))
      continue;
    // The tool becomes the program and receives the original command, name included, as its
    // arguments.
    stage.insert(stage.begin(), {tool, "--lean-rules"});
  }
}

std::size_t GeneratorStage(const std::vector<StageCommand>& stages) {
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageCommand& stage = stages[i];
    // The tagger takes "-g" too, but reads a ".prob" file, not a compiled dictionary.
    if (stage.size() == 4 && stage[1] == "-z" && (stage[2] == "-g" || stage[2] == "-n") &&
        stage[3].ends_with(".bin"))
      return i;
  }
  return stages.size();
}

std::string ProgramBesideThisOne(std::string_view name) {
  std::error_code error;
  // A link to the running executable on Linux; any failure to read it gives the empty result.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path beside = self.parent_path() / name;
  if (access(beside.c_str(), X_OK) != 0) return {};
  return beside.string();
}

}  // namespace vokabino
