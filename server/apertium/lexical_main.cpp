// vokabino-lexical: a dictionary-lookup stage of the translation pipelines in
// a fraction of the memory of the lexical tools' own ("lt-proc"), taking the
// same arguments: [-z] -b|-g|-n DICTIONARY.bin, stream on standard input and
// output, with -z a NUL byte flushing each piece. Anything else it hands to
// lt-proc itself (exec, same arguments), as it does a dictionary it cannot
// read: the stage works either way, only the memory differs.
//
// "vokabino-lexical --lean-rules PROGRAM ARGS..." runs a transfer stage with
// its rules file leaned first (see lean_rules.h): it becomes that stage.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "server/apertium/lean_rules.h"
#include "server/apertium/lexical_stream.h"
#include "server/apertium/lexical_transducer.h"

namespace {

using vokabino::LexicalStage;

[[noreturn]] void HandToTheTools(char** argv) {
  argv[0] = const_cast<char*>("lt-proc");
  execvp("lt-proc", argv);
  std::perror("vokabino-lexical: lt-proc");
  _exit(127);
}

bool WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool Emit(const vokabino::LexicalTransducer& dictionary, LexicalStage stage,
          const std::string& piece, bool withNul) {
  std::string out = vokabino::ProcessLexicalPiece(dictionary, stage, piece);
  if (withNul) out += '\0';
  return WriteAll(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--lean-rules") vokabino::ExecWithLeanRules(argv + 2);
  std::vector<std::string> args(argv + 1, argv + argc);
  bool nulFlush = false;
  if (!args.empty() && args[0] == "-z") {
    nulFlush = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) HandToTheTools(argv);
  LexicalStage stage;
  if (args[0] == "-b") {
    stage = LexicalStage::Bilingual;
  } else if (args[0] == "-g") {
    stage = LexicalStage::GenerationMarked;
  } else if (args[0] == "-n") {
    stage = LexicalStage::GenerationClean;
  } else {
    HandToTheTools(argv);
  }
  std::string error;
  const auto dictionary = vokabino::ReadLexicalTransducer(args[1], &error);
  if (!dictionary) HandToTheTools(argv);
  // Reading went through the file's bytes and a copy of each section; what
  // stays is the compact form, so give the rest back to the system.
  malloc_trim(0);

  // Without -z the whole input is one piece, processed at its end.
  std::string piece;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\0' && nulFlush) {
        if (!Emit(*dictionary, stage, piece, true)) return 1;
        piece.clear();
      } else {
        piece += buffer[i];
      }
    }
  }
  // The tools end a NUL-flushed stream with one more (possibly empty) piece.
  if ((nulFlush || !piece.empty()) && !Emit(*dictionary, stage, piece, nulFlush)) return 1;
  return 0;
}
