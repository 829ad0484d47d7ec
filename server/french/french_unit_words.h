#pragma once
// Small readings of French lexical units shared by the rules before generation
// (french_units.h and the rules it runs). Pure functions; nothing fails.
#include <string>
#include <string_view>

#include "server/apertium/lexical_units.h"

namespace vokabino {

// word with its ASCII capitals made small (lemmas compare this way).
std::string LowerAscii(std::string_view word);

// True for the "ne" of a negation ("ne<adv>", any case).
bool IsNe(std::string_view reading);

// A verb's person and number as its tags give them ("p1".."p3", "sg"/"pl").
struct Person {
  std::string person = "p3";
  std::string number = "sg";
};

// Reads the first of p1, p2, p3 in reading into out; false (out untouched) when
// it has none.
bool PersonOf(std::string_view reading, Person& out);

// The reflexive pronoun of person as a reading: before the verb ("<prn><pro>"),
// or joined after an imperative ("<prn><enc>").
std::string Reflexive(const Person& person, bool joined);

}  // namespace vokabino
