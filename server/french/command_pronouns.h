#pragma once
// A command's two object pronouns both joined to it: "Donne-le-moi",
// "Montre-la-lui", "Envoie-les-leur". The pivots join the direct object and
// leave the person it goes to after "à" ("Donne-le à moi"). On the French
// units, before the generator; the joined pronoun is written after the verb's
// unit as the command rule writes its own (french_units.h).
//
// Pure function over LexicalStreams (lexical_units.h).
#include "server/apertium/lexical_units.h"

namespace vokabino {

// An imperative with a joined direct object ("donner<vblex><imp>...+le<prn><enc>...")
// followed by "à" and a personal pronoun: "à moi", "à toi", "à nous", "à vous"
// join as themselves, "à lui" / "à elle" as "-lui", "à eux" / "à elles" as
// "-leur". Left alone: a verb that is no imperative, one with no joined object,
// "à" before anything but a personal pronoun. Returns the number joined.
int JoinedPronounsOfACommand(LexicalStream& french);

}  // namespace vokabino
