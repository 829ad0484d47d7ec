#pragma once
// The switches of the offline translator's parts, read from --steps.
#include <string>
#include <string_view>
#include <vector>

namespace vokabino {

// Which parts of the work run, so that each one's worth can be measured (see
// --steps); all on by default. A route turned off is not started at all, which
// also saves its memory.
struct TranslationSteps {
  bool catalan = true;       // the English-Catalan-French route
  bool spanish = true;       // the English-Spanish-French route
  bool chooser = true;       // with both routes, pick per line; otherwise the first
  bool phrases = true;       // set phrases ("Shut up!", "Never mind.") from the phrasebook
  bool informal = true;      // informal spellings made plain before translating
  bool contractions = true;  // "n't", "'re", "'ll"... spelled out before translating
  bool progressive = true;   // the progressive's "-ing" read as a verb, and "être en train
                             // de" made the verb's own tense (progressive_units.h)
  bool turns = true;         // "would rather" -> "would prefer to", "looks tired" ->
                             // "seems tired" before translating
  bool questions = true;     // "Do you like it?" -> "You like it?", "Can I go?" -> "I can
                             // go?" before translating
  bool leftovers = true;     // words left in English looked up in the dictionary
  bool subject = true;       // a subject pronoun the pivot dropped put back
  bool grammar = true;       // "c'est", and "any" words in negations and questions
  bool punctuation = true;   // spacing and closing punctuation
  bool elision = true;       // "je ai" -> "j'ai"
  bool casing = true;        // first letter and capitals inside the sentence
  bool compactLookups = true;  // lookups by the engine's lookupTool, not lt-proc; lean rules
  bool readings = true;      // the English analyser's readings chosen where the line says
                             // which is right (see english_readings.h)
  bool particles = true;     // particle verbs read as one meaning (particle_verbs.h)
  bool units = true;         // rules on the French units before generation (rule_table.h)
  bool signs = true;         // the chooser also weighs what each route's units say of its
                             // French (route_signs.h)
  bool dictionaryVerbs = true;  // a verb whose sense the pivots lost takes the direct
                                // dictionary's one verb (dictionary_verbs.h)
  bool dictionaryNouns = true;  // a noun whose sense the pivots lost takes the direct
                                // dictionary's one noun (dictionary_nouns.h)
  bool unlistedVerbs = true;    // the chooser counts verbs in a sense the dictionary
                                // does not give (dictionary_verbs.h)
  std::vector<std::string> rulesOff;  // rules of the table switched off by name (rule_table.h)
};

// Reads a comma-separated list of step names to turn off, each prefixed with
// "no-" ("no-chooser,no-casing"), or "all". A name is a part of the work (as
// the fields of TranslationSteps) or one rule of the table (rule_table.h,
// "no-elision" is both: the part holds the one rule). Returns false (steps
// untouched) on an unknown name.
bool ReadTranslationSteps(std::string_view list, TranslationSteps& steps);

}  // namespace vokabino
