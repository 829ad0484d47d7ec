#pragma once
// Reads, from one route's own lexical units, the signs the chooser weighs
// (UnitSigns in route_chooser.h): whether the English has a verb in a tense,
// and what the French units before generation hold that a sound rendering does
// not (no verb in a tense, an infinitive after its subject, a determiner with
// nothing to determine, a proper noun the English never had).
//
// Pure functions over UTF-8 lexical streams; nothing fails.
#include "server/apertium/lexical_units.h"
#include "server/french/english_readings.h"
#include "server/routes/route_chooser.h"

namespace vokabino {

// english: the English analyser's units as the pivot got them (readings may
// still be ambiguous); french: the French units as the generator gets them.
UnitSigns ReadUnitSigns(const LexicalStream& english, const EnglishFacts& facts,
                        const LexicalStream& french);

// True when the English line surely has a verb in a tense: a command, a word
// that can only be such a verb ("is", "did", "can't"), a word that can be one
// right after a subject pronoun ("I remember") or, in the third person, after a
// noun or a name ("The roof leaks"), or an auxiliary that can be one before a
// subject pronoun ("will you").
bool EnglishHasFiniteVerb(const LexicalStream& english, const EnglishFacts& facts);

}  // namespace vokabino
