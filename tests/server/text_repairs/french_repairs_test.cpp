// The chooser between the routes' French, the repairs around the routes, the
// reading of Apertium's unknown-word marks, and the two word lists as installed.
// Strings are Windows-1252 (\xE9 is "é").
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "server/apertium/apertium_stream.h"
#include "server/lexicon/english_french_dictionary.h"
#include "server/english/english_spelling.h"
#include "server/english/english_turns.h"
#include "server/text_repairs/form_of_address.h"
#include "server/lexicon/french_lexicon.h"
#include "server/typography/french_typography.h"
#include "server/text_repairs/grammar_repairs.h"
#include "server/text_repairs/leftover_words.h"
#include "server/english/paired_rewrites.h"
#include "server/english/question_rewrites.h"
#include "server/routes/route_chooser.h"
#include "server/text_repairs/subject_repairs.h"
#include "server/text_repairs/word_choice_repairs.h"

namespace vokabino {
namespace {

// A small dictionary with the few entries the cases need, as FreeDict gives them.
EnglishFrenchDictionary SmallDictionary() {
  // Entries keep FreeDict's order and extras: "sleepy" carries an "(adj)" tag, "china" a
  // capitalised "Chine" and "remember" a reflexive "se souvenir", and each of these is used by a
  // case below.
  EnglishFrenchDictionary dictionary;
  dictionary.renderings = {
      {"car", {"voiture", "auto"}},        {"love", {"aimer", "amour"}},
      {"shower", {"douche"}},              {"cold", {"froid", "rhume"}},
      {"sleepy", {"somnolent (adj)"}},     {"china", {"Chine", "porcelaine"}},
      {"tell", {"dire", "raconter"}},      {"work", {"travail", "travailler"}},
      {"read", {"lire"}},                  {"run", {"courir"}},
      {"bore", {"ennuyer"}},               {"like", {"aimer"}},
      {"know", {"savoir", "connaître"}},   {"hear", {"entendre"}},
      {"see", {"voir"}},                   {"belong", {"appartenir"}},
      {"make", {"faire"}},                 {"go", {"aller"}},
      {"quit", {"quitter"}},                 {"everywhere", {"partout"}},
      {"remember", {"se souvenir", "rappeler"}},
  };
  IndexRenderedWords(dictionary);
  return dictionary;
}

// Knows every word but the few listed as foreign.
FrenchJudge SmallJudge(const EnglishFrenchDictionary& dictionary) {
  // The set is stored in lowercase because knowsWord lowercases each word before the lookup, so
  // "Sleepy" also counts as foreign.
  static const std::set<Text> kForeign = {"pertot", "x\xE0" "fec", "sleepy", "photogenic", "sweater"};
  FrenchJudge judge;
  // Any word not in the set is known, so in the chooser and leftover cases only the listed words
  // count as unknown French.
  judge.knowsWord = [](const Text& word) {
    Text lower = word;
    // Each byte goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF, and bytes above 0x7F are negative where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !kForeign.contains(lower);
  };
  // The judge holds only a pointer, so the dictionary passed in must outlive it. Each test keeps
  // both as locals with the dictionary declared first.
  judge.dictionary = &dictionary;
  // These are genders for the few nouns the address and article cases need; any other noun is
  // Unknown.
  judge.genderOf = [](const Text& noun) {
    if (noun == "voiture" || noun == "maison") return FrenchGender::Feminine;
    if (noun == "chien" || noun == "livre") return FrenchGender::Masculine;
    return FrenchGender::Unknown;
  };
  return judge;
}

// Builds a route's output. marks defaults to the number of unknown words, and a non-negative
// argument sets it apart from that list.
RouteCandidate Candidate(Text french, std::vector<Text> unknown = {}, int marks = -1) {
  RouteCandidate candidate;
  candidate.french = std::move(french);
  // marks is set before unknown is moved from, because after the move unknown.size() would be that
  // of a moved-from vector.
  candidate.marks = marks >= 0 ? marks : static_cast<int>(unknown.size());
  candidate.unknown = std::move(unknown);
  return candidate;
}

// Each case offers two renderings of one English line and names the index ChooseCandidate should
// return. The reason text goes into the failure message.
TEST(RouteChooser, PicksTheCandidateWithFewerSignsOfABadRendering) {
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  const FrenchJudge judge = SmallJudge(dictionary);
  struct Case {
    const char* why;
    Text english;
    RouteCandidate first;
    RouteCandidate second;
    std::size_t expected;
  };
  // These cases weigh signs that need no unit analysis: an Apertium unknown-word mark, a word the
  // judge does not know, and fewer English words whose dictionary renderings appear. A subject
  // added or lost against the English also counts, as with "Il" given for the command "Don't touch
  // my car." Equal scores keep index 0.
  const Case cases[] = {
      {"an unknown-word mark loses", "Tom took a cold shower.",
       Candidate("Tom a port\xE9 un x\xE0" "fec froid.", {"x\xE0" "fec"}),
       Candidate("Tom a pris une douche froide."), 1},
      {"a pivot word the French dictionary lacks loses", "There were flies everywhere.",
       Candidate("Il y avait mouches pertot."), Candidate("Il y avait des mouches partout."), 1},
      {"more English words rendered wins", "I love this car.", Candidate("Je veux ce char."),
       Candidate("J'aime cette voiture."), 1},
      {"a lost subject loses", "She makes a good living.", Candidate("Fait une bonne vie."),
       Candidate("Elle fait une bonne vie."), 1},
      {"an invented subject loses", "Don't touch my car.",
       Candidate("Il ne touche pas ma voiture."), Candidate("Ne touche pas ma voiture."), 1},
      {"a tie goes to the first", "We should call the doctor.",
       Candidate("Nous devrions appeler le docteur."), Candidate("Nous devrions appeler le m\xE9" "decin."), 0},
      {"the first wins when it is better", "Tom took a cold shower.",
       Candidate("Tom a pris une douche froide."), Candidate("Tom a pris une *shower froide.", {"shower"}), 0},
  };
  for (const Case& c : cases) {
    // The two candidates are passed as a two-element list, so the expected index is 0 or 1.
    EXPECT_EQ(ChooseCandidate(c.english, {c.first, c.second}, judge), c.expected) << c.why;
  }
}

// A candidate whose route read its units: englishFinite and finiteVerbs as
// given, the other counts zero unless a case sets them.
RouteCandidate Read(Text french, bool englishFinite, int finiteVerbs) {
  // signs.read marks that the route's units were analysed. Without it the unit counts are not
  // weighed, as the case built with Candidate instead of Read shows.
  RouteCandidate candidate = Candidate(std::move(french));
  candidate.signs.read = true;
  candidate.signs.englishFinite = englishFinite;
  candidate.signs.finiteVerbs = finiteVerbs;
  return candidate;
}

// count points to an int member of UnitSigns, so one helper sets any of the counts. The candidate
// is taken by value and returned changed, and calls can nest to set two counts.
RouteCandidate With(RouteCandidate candidate, int UnitSigns::*count, int value) {
  candidate.signs.*count = value;
  return candidate;
}

TEST(RouteChooser, WeighsWhatTheRoutesUnitsSay) {
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  const FrenchJudge judge = SmallJudge(dictionary);
  // Its lemmas carry "souvenir", which matches the dictionary's "se souvenir" for "remember" where
  // the form "souviens" alone would not. signs.read stays false.
  RouteCandidate remembers = Candidate("Je me souviens.");
  remembers.signs.lemmas = {"je", "se", "souvenir"};
  struct Case {
    const char* why;
    Text english;
    RouteCandidate first;
    RouteCandidate second;
    std::size_t expected;
  };
  // In these cases a count is weighed only when both routes agree about the English. A missing
  // finite verb counts against a route only when both have englishFinite set, and verbs rendered
  // as nouns count only when both report the same number of English verbs; otherwise the tie goes
  // to index 0.
  const Case cases[] = {
      {"no verb in a tense where the English has one loses", "Paul fixed the bike.",
       Read("Paul le v\xE9lo r\xE9par\xE9.", true, 0), Read("Paul a r\xE9par\xE9 le v\xE9lo.", true, 1), 1},
      {"...not when the English has none", "Good night, everyone.",
       Read("Bonne nuit, tout le monde.", false, 0), Read("Bonsoir, tout le monde.", false, 0), 0},
      {"...nor when one route's analyser saw no verb in the English", "Cheers for the tea.",
       Read("Merci pour le th\xE9.", false, 0), Read("Trinquons au th\xE9.", true, 1), 0},
      {"...nor when the route's units were not read", "Paul fixed the bike.",
       Candidate("Paul le v\xE9lo r\xE9par\xE9."), Candidate("Paul a r\xE9par\xE9 le v\xE9lo."), 0},
      {"an infinitive after its subject loses", "I forget.",
       With(Read("Je oublier.", false, 0), &UnitSigns::infinitivesAfterSubject, 1),
       Read("J'oublie.", false, 1), 1},
      {"a determiner with nothing after it loses", "I sang with her.",
       With(Read("J'ai chant\xE9 avec sa.", true, 1), &UnitSigns::strandedDeterminers, 1),
       Read("J'ai chant\xE9 avec elle.", true, 1), 1},
      {"a noun with no determiner after a verb loses", "I read books.",
       With(Read("J'ai lu livres.", true, 1), &UnitSigns::bareNouns, 1), Read("J'ai lu des livres.", true, 1),
       1},
      {"a verb of meaning rendered as a noun loses", "She is too sleepy to eat.",
       With(With(Read("Elle est trop somnolente par repas.", true, 1), &UnitSigns::englishVerbs, 1),
            &UnitSigns::frenchVerbs, 0),
       With(With(Read("Elle est trop somnolente pour manger.", true, 1), &UnitSigns::englishVerbs, 1),
            &UnitSigns::frenchVerbs, 1),
       1},
      {"...not when a route's analyser counted fewer verbs in the English", "She is too sleepy to eat.",
       Read("Elle est trop somnolente par repas.", true, 1),
       With(With(Read("Elle est trop somnolente pour manger.", true, 1), &UnitSigns::englishVerbs, 1),
            &UnitSigns::frenchVerbs, 1),
       0},
      {"a pivot's word read as a name loses", "I never lie.",
       With(Read("Je Mai mens.", true, 1), &UnitSigns::inventedNames, 1),
       Read("Je ne mens jamais.", true, 1), 1},
      {"a subject lost in a second clause loses", "If you want, you can stay.",
       With(With(Read("Si tu veux, peux rester.", true, 2), &UnitSigns::englishSubjects, 2),
            &UnitSigns::frenchSubjects, 1),
       With(With(Read("Si tu veux, tu peux rester.", true, 2), &UnitSigns::englishSubjects, 2),
            &UnitSigns::frenchSubjects, 2),
       1},
      {"\"elle\" after a preposition is no invented subject", "He sang with her.",
       Candidate("Il a chant\xE9 avec elle."), Candidate("Il a chant\xE9 avec lui."), 0},
      {"...but is one before a verb", "He sang.", Candidate("Il elle a chant\xE9."),
       Candidate("Il a chant\xE9."), 1},
      {"a lemma shows a rendering an irregular form hides", "I remember.", Candidate("Je pense."),
       remembers, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseCandidate(c.english, {c.first, c.second}, judge), c.expected) << c.why;
  }
}

// Each repair is wrapped into one (english, french) signature so a single table can drive them
// all. Repairs of the English ignore the French, repairs of the French ignore the English, and
// some read both.
TEST(TranslationRepairs, Table) {
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  const FrenchJudge judge = SmallJudge(dictionary);
  using Repair = std::function<Text(const Text& english, const Text& french)>;
  // With the flag true, contractions are also spelled out, including "Don't" with a curly
  // apostrophe. With false, only informal forms such as "gonna" and "anymore" change.
  const Repair plain = [](const Text& english, const Text&) { return PlainEnglish(english, true); };
  const Repair informalOnly = [](const Text& english, const Text&) { return PlainEnglish(english, false); };
  // The dictionary is captured by reference. The rows show some questions put into statement order
  // ("Did Tom see it?" to "Tom saw it?") and others, such as those opening with "What" or holding
  // "not" twice, left alone.
  const Repair question = [&](const Text& english, const Text&) {
    return StatementForQuestion(english, dictionary);
  };
  // RestoreSubject already takes (english, french), so it converts to Repair without a lambda.
  const Repair subject = RestoreSubject;
  // The first letter of a line opening with an imperative is lowercased, also after a quote mark,
  // but not after a vocative like "Tom," nor before a subject.
  const Repair command = [](const Text& english, const Text&) { return SmallLetterForCommand(english); };
  // "please" is removed only as a separate politeness word at the start or end, together with its
  // comma and spaces. It stays as a verb, in "as you please", or when it is the whole line.
  const Repair politeOut = [](const Text& english, const Text&) { return WithoutPoliteWord(english); };
  // "s'il te plaît" or "s'il vous plaît" goes before the final mark. "tu" or a tu imperative gives
  // te, while "votre" or no sign of tu gives vous, and a French that already has the phrase is
  // left as it is.
  const Repair politeIn = [](const Text& english, const Text& french) { return WithPoliteWord(english, french); };
  // The same where the words' analyses say the line speaks as "tu".
  const Repair politeInAsTu = [](const Text& english, const Text& french) {
    return WithPoliteWord(english, french, true);
  };
  // "like" becomes "want" only after "would" or 'd, even at the line start, and not as a plain
  // verb or a preposition.
  const Repair wish = [](const Text& english, const Text&) { return WantForWouldLike(english); };
  // The grammar part of the French text rules, in the table's order.
  const Repair grammar = [](const Text& english, const Text& french) {
    return PrepositionsBeforePronouns(StressedPronounsAtClauseEnd(VoiciForHereIs(
        english, RepairAdjectiveOrder(RepairSoAsSoonAs(
                     english, RepairAnyWords(english, RepairCEst(english, AimerForLove(english, french))))))));
  };
  const Repair punctuation = RepairPunctuation;
  // The judge is captured for noun genders. "votre" and "vos" become ta, ton or tes only in a line
  // speaking as tu or te, and only for a noun whose gender is known, unless the noun is plural or
  // starts with a vowel.
  const Repair address = [&](const Text&, const Text& french) { return RepairFormOfAddress(french, judge); };
  const Repair elision = [](const Text&, const Text& french) { return RepairElision(french); };
  // One sense of a word is rewritten ("wait for X" to "await X", "looks" + adjective to "seems",
  // "have got to" to "have to", "the hell" in a question dropped), while other uses of the same
  // words stay, as the turns rows show.
  const Repair turns = [](const Text& english, const Text&) { return PlainerEnglishTurns(english); };
  // "Let's" and "let us" at a clause start become "we", "let's not" becomes "we do not" and "let
  // us be" becomes "we are". "Let me", "He let us" and a lone "Let's." stay.
  const Repair letUsOut = [](const Text& english, const Text&) { return WeForLetUs(english); };
  // "Nous" + verb becomes the nous imperative only when the English has "let's": the "Nous" goes,
  // or a reflexive "nous" moves after the verb, and "ne sommes" becomes "ne soyons". A line with
  // an object pronoun, like "Nous l'avons", is kept.
  const Repair letUsIn = [](const Text& english, const Text& french) {
    return NousImperativeForLetUs(english, french);
  };
  // A tag after a comma is removed only where it closes a sentence ending in "?", which becomes a
  // period. A command's tag, a line with no tag, a longer clause and a tag ending in a period all
  // stay.
  const Repair tagOut = [](const Text& english, const Text&) { return WithoutQuestionTag(english); };
  // ", n'est-ce pas ?" is added to the French sentence that matches the tagged English one, and a
  // French that already has it is left alone. When the sentence breaks were lost, it is added at
  // the end only if the tag was in the last English sentence.
  const Repair tagIn = [](const Text& english, const Text& french) { return WithQuestionTag(english, french); };
  // The byte 0xA0 goes before ? ! : ; after a word or quote, with none between "?" and "!" and
  // none in a time, a URL or a lone mark.
  const Repair marks = [](const Text&, const Text& french) { return SpaceBeforeDoubleMarks(french); };
  // The first letter follows the English line's, also after a dialogue dash. Inside the line a
  // capital stays only where the English or the dictionary ("Chine") shows one, so "Nous", "Ai"
  // and "LA" are lowered but "NASA" is kept.
  const Repair casing = [&](const Text& english, const Text& french) {
    return RepairCasing(english, french, judge);
  };
  // repair refers to one of the Repair locals above, which outlive the table, so no std::function
  // is copied per row.
  struct Case {
    const char* name;
    const Repair& repair;
    Text english;
    Text french;  // unused by the repairs of the English
    Text expected;
  };
  // Rows sharing a name belong to one repair. The subject rows show RestoreSubject putting a
  // lowercase pronoun before a verb whose subject was lost, and swapping a wrong pronoun and its
  // verb ending for the English subject's ("Il savait" to "ils savaient"). They also show it
  // turning "te ne" into "tu ne" and dropping a subject invented for a command.
  const Case cases[] = {
      {"informal", plain, "I'm gonna tell 'em 'cause they wanna know.", "",
       "I am going to tell them because they want to know."},
      {"informal", informalOnly, "I'm gonna tell 'em.", "", "I'm going to tell them."},
      {"informal", informalOnly, "Not anymore.", "", "Not any more."},
      {"informal", plain, "Nothing's wrong, everything's fine.", "",
       "Nothing is wrong, everything is fine."},
      {"informal", plain, "Nothin' happens, y'all.", "", "Nothing happens, you all."},
      {"contractions", plain, "Don\x92t worry, I won't. They're here.", "",
       "Do not worry, I will not. They are here."},
      {"contractions", plain, "I'd better go; you'd like it.", "", "I had better go; you would like it."},
      {"contractions", plain, "Tom's here, \x91quoted\x92.", "", "Tom's here, \x91quoted\x92."},
      {"wish", wish, "I would like a cup of coffee, please.", "", "I would want a cup of coffee, please."},
      {"wish", wish, "You would like some tea?", "", "You would want some tea?"},
      {"wish", wish, "We'd like to go; she would not like it.", "", "We'd want to go; she would not want it."},
      {"wish", wish, "Would like to.", "", "Would want to."},
      {"wish", wish, "I like it and would go, like you.", "", "I like it and would go, like you."},
      {"polite", politeOut, "Please sit down.", "", "sit down."},
      {"polite", politeOut, "please, open it!", "", "open it!"},
      {"polite", politeOut, "I would like a cup of coffee, please.", "", "I would like a cup of coffee."},
      {"polite", politeOut, "Can you help me , please ?", "", "Can you help me ?"},
      {"polite", politeOut, "Does this not please you?", "", "Does this not please you?"},
      {"polite", politeOut, "Do as you please.", "", "Do as you please."},
      {"polite", politeOut, "Please.", "", "Please."},
      {"polite", politeIn, "Please sit down.", "Assieds-toi.", "Assieds-toi, s'il te pla\xEEt."},
      {"polite", politeIn, "I would like a cup of coffee, please.", "Je voudrais une tasse de caf\xE9.",
       "Je voudrais une tasse de caf\xE9, s'il vous pla\xEEt."},
      {"polite", politeIn, "Would you like some tea, please?", "Tu voudrais du th\xE9?",
       "Tu voudrais du th\xE9, s'il te pla\xEEt?"},
      {"polite", politeIn, "Please give me your book.", "Tu me donnes votre livre.",
       "Tu me donnes votre livre, s'il vous pla\xEEt."},
      {"polite", politeIn, "Open it, please.", "Ouvrez-le, s'il vous pla\xEEt.", "Ouvrez-le, s'il vous pla\xEEt."},
      {"polite", politeIn, "Do as you please.", "Fais comme tu veux.", "Fais comme tu veux."},
      {"polite", politeInAsTu, "Please bring the others.", "Am\xE8ne les autres.",
       "Am\xE8ne les autres, s'il te pla\xEEt."},
      {"polite", politeInAsTu, "Please give me your book.", "Donnez-moi votre livre.",
       "Donnez-moi votre livre, s'il vous pla\xEEt."},
      {"command", command, "Tell me your name.", "", "tell me your name."},
      {"command", command, "\"Open the door, Tom.\"", "", "\"open the door, Tom.\""},
      {"command", command, "Don't touch that.", "", "don't touch that."},
      {"command", command, "Tom, open it.", "", "Tom, open it."},
      {"command", command, "Tom runs fast.", "", "Tom runs fast."},
      {"command", command, "I see it.", "", "I see it."},
      {"turns", turns, "Wait for me; she waited for him. Waiting for what?", "",
       "Await me; she awaited him. Awaiting what?"},
      {"questions", question, "Do you like fish?", "", "You like fish?"},
      {"questions", question, "Is there a doctor? Are there any?", "", "There is a doctor? Are there any?"},
      {"questions", question, "Does he know how you feel?", "", "He knows how you feel?"},
      {"questions", question, "Did you hear it?", "", "You heard it?"},
      {"questions", question, "Did Tom see it?", "", "Tom saw it?"},
      {"questions", question, "Didn't you see it?", "", "You did not see it?"},
      {"questions", question, "Does this book belong to you?", "", "Does this book belong to you?"},
      {"questions", question, "Do it now.", "", "Do it now."},
      {"questions", question, "Do you really think so?", "", "Do you really think so?"},
      {"questions", question, "Can I keep this?", "", "I can keep this?"},
      {"questions", question, "Are you their mother?", "", "You are their mother?"},
      {"questions", question, "Why don't you quit?", "", "Why you do not quit?"},
      {"questions", question, "Won't Tom come?", "", "Tom will not come?"},
      {"questions", question, "What are you doing?", "", "What are you doing?"},
      {"questions", question, "Is this yours?", "", "Is this yours?"},
      {"questions", question, "Does this not please you?", "", "This does not please you?"},
      {"questions", question, "Is that not the point?", "", "That is not the point?"},
      {"questions", question, "Do you not like it?", "", "You do not like it?"},
      {"questions", question, "Why did she not call?", "", "Why she did not call?"},
      {"questions", question, "Doesn't that book belong to you?", "", "Doesn't that book belong to you?"},
      {"questions", question, "Does this book not belong to you?", "", "Does this book not belong to you?"},
      {"questions", question, "Don't you not care?", "", "Don't you not care?"},
      {"questions", question, "Do you not?", "", "Do you not?"},
      {"subject", subject, "I will ask him tomorrow.", "Lui demanderai demain.",
       "je Lui demanderai demain."},
      {"subject", subject, "You will see.", "Verrez.", "vous Verrez."},
      {"subject: asked", subject, "Where she goes?", "O\xF9 va ?", "O\xF9 elle va ?"},
      {"subject: asked", subject, "Why she cries?", "Pourquoi il pleure ?", "Pourquoi elle pleure ?"},
      {"subject: asked", subject, "When he comes back?", "Quand il revient ?", "Quand il revient ?"},
      {"subject: asked, another word", subject, "Where she goes?", "Dans quel endroit va ?",
       "Dans quel endroit va ?"},
      {"subject: te before ne", subject, "Why you do not come?", "Pourquoi te ne viens pas ?",
       "Pourquoi tu ne viens pas ?"},
      {"subject: t'a", subject, "Why you did that?", "Pourquoi t'a fait cela ?", "Pourquoi tu as fait cela ?"},
      {"subject: t'a", subject, "He saw you.", "Il t'a vu.", "Il t'a vu."},
      {"subject: t'est", subject, "Why you are here?", "Pourquoi t'est ici ? T'est-il parti ?",
       "Pourquoi tu es ici ? T'est-il parti ?"},
      {"subject: te after ne", subject, "He does not see you.", "Il ne te voit pas.", "Il ne te voit pas."},
      {"subject", subject, "She might be wrong.", "Il pourrait avoir tort.", "elle pourrait avoir tort."},
      {"subject", subject, "He kept it secret.", "Il l'a gard\xE9 secret.", "Il l'a gard\xE9 secret."},
      {"subject", subject, "Listen, I am not going to hurt you.", "\xC9" "coute, ne te ferai pas mal.",
       "\xC9" "coute, je ne te ferai pas mal."},
      {"subject", subject, "Okay, we will see.", "D'accord, verrons.", "D'accord, nous verrons."},
      {"subject", subject, "Tom, I know.", "Tom, je sais.", "Tom, je sais."},
      {"subject", subject, "Tom, open it.", "Tom, il l'ouvre.", "Tom, l'ouvre."},
      {"subject", subject, "He never told me.", "Je ne m'ai jamais dit.", "il ne m'a jamais dit."},
      {"subject", subject, "She is here.", "Je suis ici.", "elle est ici."},
      {"subject", subject, "That's what I heard.", "C'est ce qu'ai entendu.", "C'est ce que je ai entendu."},
      {"subject", subject, "I'm glad I did it.", "Je suis heureux l'ai fait.", "Je suis heureux je l'ai fait."},
      {"subject", subject, "I get what I want.", "Je prends ce qu'I veux.", "Je prends ce que je veux."},
      {"subject", subject, "I know you are here.", "Je sais tu es ici.", "Je sais tu es ici."},
      {"subject", subject, "Why did you go?", "Pourquoi es all\xE9?", "Pourquoi es all\xE9?"},
      {"subject", subject, "I would want a cup of coffee.", "Il voudrait une tasse de caf\xE9.",
       "je voudrais une tasse de caf\xE9."},
      {"subject", subject, "You would want to see me.", "Il me voudrait voir.", "tu me voudrais voir."},
      {"subject", subject, "I knew it.", "Il le savait.", "je le savais."},
      {"subject", subject, "We would want it.", "Il le voudrait.", "nous le voudrions."},
      {"subject", subject, "They knew.", "Il savait.", "ils savaient."},
      {"subject", subject, "I would want to see you.", "Te voudrait voir.", "je Te voudrais voir."},
      {"subject", subject, "I'd want to see you.", "Je te voudrait voir.", "Je te voudrais voir."},
      {"subject", subject, "I knew he was there.", "Je savais qu'il \xE9tait l\xE0.", "Je savais qu'il \xE9tait l\xE0."},
      // A command has no subject: none is put back, and one the pivot made up goes.
      {"subject", subject, "Press the space bar to see this line in French.",
       "Il presse le bar spatial pour voir cette ligne en fran\xE7" "ais.",
       "presse le bar spatial pour voir cette ligne en fran\xE7" "ais."},
      {"subject", subject, "Move the pointer to the bottom to see where you are.",
       "Il remue le pointeur au fond pour voir o\xF9 t'est.", "remue le pointeur au fond pour voir o\xF9 tu es."},
      {"subject", subject, "Please sit down.", "Il assied.", "assied."},
      {"subject", subject, "Just open the door.", "Il ouvre juste la porte.", "ouvre juste la porte."},
      {"subject", subject, "Do not touch that, you fool.", "Ne touchez pas cela, toi imb\xE9\x63ile.",
       "Ne touchez pas cela, toi imb\xE9\x63ile."},
      // Statements keep theirs, even opening with a noun or a name.
      {"subject", subject, "Dogs bark at night.", "Il aboie la nuit.", "Il aboie la nuit."},
      {"subject", subject, "It rains.", "Il pleut.", "Il pleut."},
      {"grammar", grammar, "He is a famous composer.", "Il est un compositeur c\xE9l\xE8" "bre.",
       "C'est un compositeur c\xE9l\xE8" "bre."},
      {"grammar", grammar, "That is my book.", "Cela est mon livre.", "C'est mon livre."},
      {"grammar", grammar, "It's a quarter past nine.", "Il est un quart pass\xE9 neuf.",
       "Il est un quart pass\xE9 neuf."},
      {"grammar", grammar, "I didn't see anyone.", "Je n'ai pas vu n'importe qui.", "Je n'ai vu personne."},
      {"grammar", grammar, "I can't explain anything.", "Je ne peux pas expliquer n'importe quoi.",
       "Je ne peux rien expliquer."},
      {"grammar", grammar, "I have no money.", "Je n'ai pas n'importe quel argent.", "Je n'ai aucun argent."},
      {"grammar", grammar, "Do you have any questions?", "Tu as n'importe quelles questions?",
       "Tu as des questions?"},
      {"grammar", grammar, "Did anyone call?", "N'importe qui a appel\xE9?", "Quelqu'un a appel\xE9?"},
      {"grammar", grammar, "I can eat anything.", "Je peux manger n'importe quoi.",
       "Je peux manger n'importe quoi."},
      {"grammar", grammar, "Why are you so concerned?", "Pourquoi tu es aussit\xF4t que pr\xE9occup\xE9?",
       "Pourquoi tu es si pr\xE9occup\xE9?"},
      {"grammar", grammar, "I think so.", "Je pense aussit\xF4t que.", "Je pense ainsi."},
      {"grammar", grammar, "Call as soon as you can.", "Appelle aussit\xF4t que tu peux.",
       "Appelle aussit\xF4t que tu peux."},
      {"grammar", grammar, "It isn't a game.", "Ce n'est pas un jeu.", "Ce n'est pas un jeu."},
      {"grammar", grammar, "It is not far.", "Il n'est pas loin.", "Ce n'est pas loin."},
      {"here is", grammar, "Here's your dog.", "Ici c'est votre chien.", "Voici votre chien."},
      {"here is", grammar, "Here we are.", "Ici c'est nous.", "Ici c'est nous."},
      {"stressed", grammar, "Younger than me, for you, about us.",
       "Plus jeune que me, puisque te, environ nous.", "Plus jeune que moi, pour toi, \xE0 propos de nous."},
      {"stressed", grammar, "Tell me the truth; she knows you.", "Dis-me la v\xE9rit\xE9; elle te conna\xEEt.",
       "Dis-me la v\xE9rit\xE9; elle te conna\xEEt."},
      {"stressed", grammar, "About five, since the war.", "Environ cinq, puisque la guerre.",
       "Environ cinq, puisque la guerre."},
      {"love", grammar, "I love her; do you love me?", "Je lui veux; tu me veux?", "Je l'aime; tu me aimes?"},
      {"love", grammar, "She loved him.", "Elle lui a voulu.", "Elle l'a aim\xE9."},
      {"love", grammar, "I love you and want you.", "Je te veux et te veux.", "Je te veux et te veux."},
      {"love", grammar, "Love is blind.", "Volont\xE9 est aveugle.", "Volont\xE9 est aveugle."},
      {"grammar", grammar, "He is not a doctor.", "Il n'est pas un docteur.", "Ce n'est pas un docteur."},
      {"grammar", grammar, "That is not nice; he is not here.", "Cela n'est pas gentil; il n'est pas ici.",
       "Ce n'est pas gentil; il n'est pas ici."},
      {"informal", plain, "OK, are you OK?", "", "Okay, are you okay?"},
      {"address", address, "", "Tu aimes votre voiture et votre chien?", "Tu aimes ta voiture et ton chien?"},
      {"address", address, "", "Je te donne vos livres et votre ami.", "Je te donne tes livres et ton ami."},
      {"address", address, "", "Tu vois votre truc.", "Tu vois votre truc."},
      {"address", address, "", "Vous aimez votre voiture.", "Vous aimez votre voiture."},
      {"address", address, "", "Il aime votre voiture.", "Il aime votre voiture."},
      {"grammar", grammar, "He is my best friend.", "Il est mon ami meilleur.", "C'est mon meilleur ami."},
      {"grammar", grammar, "An old friend and a good idea.", "Un ami vieux et une id\xE9" "e bonne.",
       "Un vieil ami et une bonne id\xE9" "e."},
      {"grammar", grammar, "A tall man.", "Un homme grand.", "Un homme grand."},
      {"grammar", grammar, "A new tanker.", "Un tanker nouvel.", "Un nouveau tanker."},
      {"punctuation", punctuation, "Where is he?", "\xBFO\xF9 est il", "O\xF9 est il?"},
      {"punctuation", punctuation, "Hello, Tom.", "Bonjour , Tom .", "Bonjour, Tom."},
      {"punctuation", punctuation, "(Laughs) Yes!", "( Rires )  Oui", "(Rires) Oui!"},
      {"punctuation", punctuation, "Well...", "Bien...", "Bien..."},
      {"let's", letUsOut, "Let's go! Come on, let's not wait; let us be quick.", "",
       "We go! Come on, we do not wait; we are quick."},
      {"let's", letUsOut, "Let me go. He let us go. Let's.", "", "Let me go. He let us go. Let's."},
      {"let's", letUsIn, "Let's go!", "Nous allons !", "allons !"},
      {"let's", letUsIn, "Come on, let's not be late.", "Viens, nous ne sommes pas en retard.",
       "Viens, ne soyons pas en retard."},
      {"let's", letUsIn, "Let's have it.", "Nous l'avons.", "Nous l'avons."},
      {"let's", letUsIn, "Let's go, and let's eat.", "Nous allons et nous mangeons.",
       "allons et mangeons."},
      {"let's", letUsIn, "Let's do it.", "Nous le faisons.", "Nous le faisons."},
      {"let's", letUsIn, "Let's sit down.", "Nous nous asseyons.", "asseyons-nous."},
      {"let's", letUsIn, "Let's not argue.", "Nous ne nous disputons pas.", "ne nous disputons pas."},
      {"let's: none", letUsIn, "We sit down.", "Nous nous asseyons.", "Nous nous asseyons."},
      {"let's: none", letUsIn, "We go.", "Nous allons.", "Nous allons."},
      {"turns", turns, "I'd rather go; she would rather not wait.", "",
       "I'd prefer to go; she would prefer not to wait."},
      {"turns", turns, "I'd rather you did. Rather good. I'd rather not.", "",
       "I'd rather you did. Rather good. I'd rather not."},
      {"turns", turns, "He looks tired. You looked so happy today! It looks good to me.", "",
       "He seems tired. You seemed so happy today! It seems good to me."},
      {"turns", turns, "Look, I'm sorry. Look at it, look.", "", "Listen, I'm sorry. Look at it, look."},
      {"turns", turns, "Get in the car, a car! Cars and a carpet. Car keys.", "",
       "Get in the auto, an auto! Autos and a carpet. Auto keys."},
      {"turns", turns, "I tried. Try again, try harder! He tries to help; try this.", "",
       "I attempted. Attempt again, attempt harder! He tries to help; try this."},
      {"turns", turns, "You have got to help me. He's got to go; I got to go, she got to eat. I got to the station.", "",
       "You have to help me. He has to go; I have to go, she has to eat. I got to the station."},
      {"turns", turns, "What the hell is this? Where on earth were you? Go to hell, the hell with it.", "",
       "What is this? Where were you? Go to hell, the hell with it."},
      {"turns", turns, "Look happy. Look at me. He looked up. She looks like him. Don't look back.", "",
       "Look happy. Look at me. He looked up. She looks like him. Don't look back."},
      {"turns", turns, "He looked carefully, then looked everywhere and looked out.", "",
       "He looked carefully, then looked everywhere and looked out."},
      {"turns", turns, "You're looking pale. She was looking very calm!", "",
       "You're seeming pale. She was seeming very calm!"},
      {"turns", turns, "I'm looking for it. We were looking at her. Stop looking back.", "",
       "I'm looking for it. We were looking at her. Stop looking back."},
      {"tag", tagOut, "It's cold, isn't it?", "", "It's cold."},
      {"tag", tagOut, "You know her name, don\x92t you?", "", "You know her name."},
      {"tag", tagOut, "She can swim , can she not ?\"", "", "She can swim.\""},
      {"tag", tagOut, "You saw it, right?", "", "You saw it."},
      {"tag: a command's", tagOut, "Close the door, will you?", "", "Close the door, will you?"},
      {"tag: no tag", tagOut, "Tom, are you there?", "", "Tom, are you there?"},
      {"tag: no tag", tagOut, "So, did you see it?", "", "So, did you see it?"},
      {"tag: more than a tag", tagOut, "I know, do you know?", "", "I know, do you know?"},
      {"tag: not a question", tagOut, "It's cold, isn't it.", "", "It's cold, isn't it."},
      {"tag", tagIn, "It's cold, isn't it?", "C'est froid.", "C'est froid, n'est-ce pas ?"},
      {"tag", tagIn, "You saw it, right?", "Tu l'as vu, n'est-ce pas?", "Tu l'as vu, n'est-ce pas?"},
      {"tag: none", tagIn, "It's cold.", "C'est froid.", "C'est froid."},
      {"tag: mid-line", tagOut, "You know her, don't you? Who is she, really?", "",
       "You know her. Who is she, really?"},
      {"tag: mid-line", tagIn, "You know her, don't you? Who is she?", "Tu la connais. Qui est-elle?",
       "Tu la connais, n'est-ce pas ? Qui est-elle?"},
      {"tag: sentences lost", tagIn, "You know her, don't you? Who?", "Tu la connais qui?",
       "Tu la connais qui?"},
      {"tag: sentences lost, tag last", tagIn, "Hi. It's cold, isn't it?", "Salut il fait froid.",
       "Salut il fait froid, n'est-ce pas ?"},
      {"marks", marks, "", "Tu viens? Oui! Note: ceci; cela", "Tu viens\xA0? Oui\xA0! Note\xA0: ceci\xA0; cela"},
      {"marks", marks, "", "Vraiment ?! Il est 10:30, voir http://x.fr/a?b", "Vraiment\xA0?! Il est 10:30, voir http://x.fr/a?b"},
      {"marks", marks, "", "\"Qui?\" (Pourquoi?)", "\"Qui\xA0?\" (Pourquoi\xA0?)"},
      {"marks", marks, "", "?", "?"},
      {"elision", elision, "", "je ai faim", "j'ai faim"},
      {"elision", elision, "", "Je pense que il est l\xE0 et si il pleut", "Je pense qu'il est l\xE0 et s'il pleut"},
      {"elision", elision, "", "Ce est de un ami", "C'est d'un ami"},
      {"elision", elision, "", "si elle part, donne-le \xE0 le homme", "si elle part, donne-le \xE0 le homme"},
      {"casing", casing, "How do we explain this?", "Comment Nous expliquons ceci?",
       "Comment nous expliquons ceci?"},
      {"casing", casing, "I really did learn a lot.", "J'Ai r\xE9" "ellement appris.",
       "J'ai r\xE9" "ellement appris."},
      {"casing", casing, "Most boys like games.", "\xC0 LA Plupart des gar\xE7ons aiment les jeux.",
       "\xC0 la plupart des gar\xE7ons aiment les jeux."},
      {"casing", casing, "China is big.", "La Chine est grande.", "La Chine est grande."},
      {"casing", casing, "France is in Europe.", "La France est dans l'Europe.", "La France est dans l'Europe."},
      {"casing", casing, "I'm going to Paris with Tom.", "je vais \xE0 Paris avec Tom.",
       "Je vais \xE0 Paris avec Tom."},
      {"casing", casing, "and then he left.", "Et puis il est parti.", "et puis il est parti."},
      {"casing", casing, "I love NASA.", "J'aime la NASA.", "J'aime la NASA."},
      {"casing", casing, "- Where's the money? - I don't know.", "- O\xF9 est l'argent? - je ne sais pas.",
       "- O\xF9 est l'argent? - Je ne sais pas."},
      {"casing", casing, "Wait... and see.", "Attends... et vois.", "Attends... et vois."},
  };
  // The failure message joins the row name, English and French, because many rows share a name.
  for (const Case& c : cases) {
    EXPECT_EQ(c.repair(c.english, c.french), c.expected) << c.name << ": " << c.english << " | " << c.french;
  }
}

// Only words listed as unknown on the chosen candidate are looked up. "sleepy" takes its first
// rendering without the "(adj)" tag, and a line-start capital carries over, while a word with no
// entry such as "photogenic" stays.
TEST(TranslationRepairs, WordsLeftInEnglishAreLookedUp) {
  const EnglishFrenchDictionary dictionary = SmallDictionary();
  const FrenchJudge judge = SmallJudge(dictionary);
  struct Case {
    Text english;
    RouteCandidate chosen;
    Text expected;
  };
  const Case cases[] = {
      {"I'm too sleepy to eat.", Candidate("Je suis trop sleepy pour manger.", {"sleepy"}),
       "Je suis trop somnolent pour manger."},
      {"Sleepy was tired.", Candidate("Sleepy \xE9tait fatigu\xE9.", {"Sleepy"}),
       "Somnolent \xE9tait fatigu\xE9."},
      {"Ask Sleepy, he is tired.", Candidate("Demande Sleepy, il est fatigu\xE9."),
       "Demande Sleepy, il est fatigu\xE9."},  // a name inside the line
      {"Tom is photogenic.", Candidate("Tom est photogenic.", {"photogenic"}), "Tom est photogenic."},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateLeftoverWords(c.english, c.chosen, judge), c.expected) << c.english;
}

// Each word opening with *, # or @ counts in marks and loses its sign, but only * words are listed
// as unknown, without trailing punctuation. An escaped \*, a * inside a word or brackets, and a
// lone * are left as they are.
TEST(ApertiumMarks, AreReadAndRemoved) {
  struct Case {
    std::string raw;
    std::string text;
    std::vector<std::string> unknown;
    int marks;
  };
  const Case cases[] = {
      {"Tom est *photogenic, n'est pas il?", "Tom est photogenic, n'est pas il?", {"photogenic"}, 1},
      {"*Uau! Un #ser @xyz.", "Uau! Un ser xyz.", {"Uau"}, 3},
      {"Nous [#]1 \\* a*b \\*c", "Nous [#]1 \\* a*b \\*c", {}, 0},
      {"[*x] *", "[*x] *", {}, 0},
  };
  for (const Case& c : cases) {
    const MarkedOutput marked = TakeUnknownWordMarks(c.raw);
    EXPECT_EQ(marked.text, c.text) << c.raw;
    EXPECT_EQ(marked.unknown, c.unknown) << c.raw;
    EXPECT_EQ(marked.marks, c.marks) << c.raw;
  }
}

// The installed word lists are read from their default paths. Each loader returns an empty string
// on success and an error message otherwise, which the ASSERTs check.
TEST(InstalledWordLists, FrenchLexiconAndFreeDictAreRead) {
  FrenchLexicon lexicon;
  ASSERT_EQ(LoadFrenchLexicon(lexicon), "");
  // The lexicon accepts an accented Windows-1252 word, an apostrophe inside a word and a
  // capitalised name.
  for (const Text word : {"maison", "\xE9t\xE9", "aujourd'hui", "Paris"}) EXPECT_TRUE(KnowsFrenchWord(lexicon, word)) << word;
  for (const Text word : {"yesterday", "pertot", "xyzzy"}) EXPECT_FALSE(KnowsFrenchWord(lexicon, word)) << word;

  EnglishFrenchDictionary dictionary;
  ASSERT_EQ(LoadEnglishFrenchDictionary(dictionary), "");
  // A count above 5000 checks that the full dictionary was read rather than a handful of entries.
  EXPECT_GT(dictionary.renderings.size(), 5000u);
  // "Baths" finds the renderings for "bath", so the lookup folds the capital and the plural s. It
  // returns a pointer to the renderings, or nullptr when there is no entry.
  const std::vector<Text>* bath = LookUpEnglishWord(dictionary, "Baths");
  ASSERT_NE(bath, nullptr);
  EXPECT_NE(std::find(bath->begin(), bath->end(), "bain"), bath->end());
  const std::vector<Text>* church = LookUpEnglishWord(dictionary, "church");
  ASSERT_NE(church, nullptr);
  // front() is the first rendering, so this checks that the dictionary's order of renderings is
  // kept.
  EXPECT_EQ(church->front(), "\xE9glise");
  EXPECT_EQ(LookUpEnglishWord(dictionary, "xyzzy"), nullptr);

  EnglishFrenchDictionary missing;
  // Explicit paths name an index and a dictzip data file, and missing files give a non-empty
  // error.
  EXPECT_NE(LoadEnglishFrenchDictionary(missing, "/nonexistent/index", "/nonexistent/dict.dz"), "");
  FrenchLexicon none;
  EXPECT_NE(LoadFrenchLexicon(none, "/nonexistent/fr"), "");
  EXPECT_TRUE(KnowsFrenchWord(none, "anything"));  // neutral when not loaded
}

}  // namespace
}  // namespace vokabino
