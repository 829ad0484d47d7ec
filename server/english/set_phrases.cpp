#include "server/english/set_phrases.h"

#include <string_view>
#include <unordered_map>

#include "server/english/english_spelling.h"
#include "server/english/english_turns.h"
#include "server/lexicon/french_words.h"
#include "text/codepage.h"

namespace vokabino {
namespace {

struct SetPhrase {
  std::string_view english;  // as written; read through PhraseKey. A final "?"
                             // keeps the entry for questions only.
  std::string_view french;   // UTF-8, lower case, no final punctuation
};

// Formulae of everyday speech whose French is not the sum of its words, or which
// both routes render wrongly. Commands say "tu"; adjectives are masculine, as the
// routes' French is when the English does not tell.
constexpr SetPhrase kPhrasebook[] = {
    // Commands, most of them reflexive in French.
    {"shut up", "tais-toi"},
    {"be quiet", "tais-toi"},
    {"calm down", "calme-toi"},
    {"sit down", "assieds-toi"},
    {"stand up", "lève-toi"},
    {"get up", "lève-toi"},
    {"wake up", "réveille-toi"},
    {"hurry up", "dépêche-toi"},
    {"hurry", "dépêche-toi"},
    {"come on", "allez"},
    {"come in", "entre"},
    {"come here", "viens ici"},
    {"come with me", "viens avec moi"},
    {"come back", "reviens"},
    {"go away", "va-t'en"},
    {"get out", "sors"},
    {"get out of here", "sors d'ici"},
    {"get over here", "viens ici"},
    {"get down", "baisse-toi"},
    {"get back", "recule"},
    {"back off", "recule"},
    {"look out", "attention"},
    {"watch out", "attention"},
    {"careful", "attention"},
    {"be careful", "fais attention"},
    {"take care", "prends soin de toi"},
    {"take care of yourself", "prends soin de toi"},
    {"take it easy", "du calme"},
    {"relax", "détends-toi"},
    {"do not worry", "ne t'inquiète pas"},
    {"do not worry about it", "ne t'en fais pas"},
    {"do not move", "ne bouge pas"},
    {"do not go", "ne pars pas"},
    {"do not touch me", "ne me touche pas"},
    {"do not do that", "ne fais pas ça"},
    {"do not say that", "ne dis pas ça"},
    {"do not be afraid", "n'aie pas peur"},
    {"do not be silly", "ne sois pas bête"},
    {"do not be ridiculous", "ne sois pas ridicule"},
    {"do not look", "ne regarde pas"},
    {"do not shoot", "ne tire pas"},
    {"leave me alone", "laisse-moi tranquille"},
    {"leave it", "laisse ça"},
    {"get lost", "dégage"},
    {"get some rest", "repose-toi"},
    {"keep your voice down", "parle moins fort"},
    {"keep quiet", "tais-toi"},
    {"mind your own business", "occupe-toi de tes affaires"},
    {"drop it", "lâche ça"},
    {"drop the gun", "lâche ton arme"},
    {"let me go", "lâche-moi"},
    {"let go", "lâche"},
    {"let go of me", "lâche-moi"},
    {"let me in", "laisse-moi entrer"},
    {"let us go", "allons-y"},
    {"let us get out of here", "sortons d'ici"},
    {"let us see", "voyons"},
    {"listen to me", "écoute-moi"},
    {"look at this", "regarde ça"},
    {"look at that", "regarde ça"},
    {"come back here", "reviens ici"},
    {"look at me", "regarde-moi"},
    {"trust me", "fais-moi confiance"},
    {"believe me", "crois-moi"},
    {"help me", "aide-moi"},
    {"help", "au secours"},
    {"wait", "attends"},
    {"wait for me", "attends-moi"},
    {"wait a minute", "attends une minute"},
    {"wait a second", "attends une seconde"},
    {"just a minute", "une minute"},
    {"just a second", "une seconde"},
    {"hold on", "attends"},
    {"hang on", "attends"},
    {"stop", "arrête"},
    {"stop it", "arrête"},
    {"stop that", "arrête ça"},
    {"forget it", "laisse tomber"},
    {"never mind", "peu importe"},
    {"go ahead", "vas-y"},
    {"go on", "continue"},
    {"keep going", "continue"},
    {"move", "bouge"},
    {"run", "cours"},
    {"freeze", "plus un geste"},
    {"hands up", "haut les mains"},
    {"follow me", "suis-moi"},
    {"tell me", "dis-moi"},
    {"excuse me", "excuse-moi"},
    {"after you", "après toi"},
    {"here you are", "tiens"},
    {"here you go", "tiens"},
    {"there you go", "voilà"},
    // Questions.
    {"what is going on", "qu'est-ce qui se passe"},
    {"what is happening", "qu'est-ce qui se passe"},
    {"what happened", "qu'est-ce qui s'est passé"},
    {"what is wrong", "qu'est-ce qui ne va pas"},
    {"what is the matter", "qu'est-ce qu'il y a"},
    {"what is up", "quoi de neuf"},
    {"what is it", "qu'est-ce que c'est"},
    {"what is this", "qu'est-ce que c'est"},
    {"what is that", "qu'est-ce que c'est"},
    {"what do you want", "qu'est-ce que tu veux"},
    {"what are you doing", "qu'est-ce que tu fais"},
    {"what are you doing here", "qu'est-ce que tu fais ici"},
    {"what do you mean", "qu'est-ce que tu veux dire"},
    {"what did you say", "qu'est-ce que tu as dit"},
    {"what are you talking about", "de quoi tu parles"},
    {"i do not know what you are talking about", "je ne sais pas de quoi tu parles"},
    {"i know what you mean", "je vois ce que tu veux dire"},
    {"you know what i mean", "tu vois ce que je veux dire"},
    {"what do you mean by that", "qu'est-ce que tu veux dire par là"},
    {"i did not mean to", "je ne l'ai pas fait exprès"},
    {"i did not mean it", "je ne le pensais pas"},
    {"what do you think", "qu'est-ce que tu en penses"},
    {"what is your name", "comment tu t'appelles"},
    {"what time is it", "quelle heure est-il"},
    {"who are you", "qui es-tu"},
    {"who is it", "qui est-ce"},
    {"who is that", "qui est-ce"},
    {"who is there", "qui est là"},
    {"who knows", "qui sait"},
    {"where are you", "où es-tu"},
    {"where are you going", "où vas-tu"},
    {"where have you been", "où étais-tu"},
    {"how are you", "comment vas-tu"},
    {"how are you doing", "comment ça va"},
    {"how is it going", "comment ça va"},
    {"how old are you", "quel âge as-tu"},
    {"how much is it", "combien ça coûte"},
    {"are you okay", "ça va"},
    {"are you all right", "ça va"},
    {"you okay?", "ça va"},
    {"you all right?", "ça va"},
    {"is everything okay", "tout va bien"},
    {"is everything all right", "tout va bien"},
    {"are you sure", "tu es sûr"},
    {"are you kidding", "tu plaisantes"},
    {"are you kidding me", "tu plaisantes"},
    {"are you serious", "tu es sérieux"},
    {"are you ready", "tu es prêt"},
    {"why not", "pourquoi pas"},
    {"how come", "comment ça"},
    {"what for", "pour quoi faire"},
    {"so what", "et alors"},
    {"can you hear me", "tu m'entends"},
    {"do you understand", "tu comprends"},
    {"you know what", "tu sais quoi"},
    {"is that it", "c'est tout"},
    {"is that so", "ah bon"},
    {"is that true", "c'est vrai"},
    {"is it true", "c'est vrai"},
    {"may i come in", "je peux entrer"},
    {"can i come in", "je peux entrer"},
    {"what do you want from me", "qu'est-ce que tu me veux"},
    {"what are you waiting for", "qu'est-ce que tu attends"},
    {"what are you looking at", "qu'est-ce que tu regardes"},
    {"what is going on here", "qu'est-ce qui se passe ici"},
    {"what have you done", "qu'est-ce que tu as fait"},
    {"what did you do", "qu'est-ce que tu as fait"},
    {"what do we do now", "qu'est-ce qu'on fait maintenant"},
    {"now what", "et maintenant"},
    {"who did this", "qui a fait ça"},
    {"who told you", "qui te l'a dit"},
    {"where are we", "où sommes-nous"},
    {"where am i", "où suis-je"},
    {"are you out of your mind", "tu es fou"},
    {"are you crazy", "tu es fou"},
    {"how dare you", "comment oses-tu"},
    {"excuse me?", "pardon"},
    {"sorry?", "pardon"},
    {"pardon?", "pardon"},
    {"what?", "quoi"},
    {"really?", "vraiment"},
    {"me?", "moi"},
    // Answers and remarks.
    {"sorry", "désolé"},
    {"i am sorry", "je suis désolé"},
    {"i am so sorry", "je suis vraiment désolé"},
    {"thank you", "merci"},
    {"thanks", "merci"},
    {"thank you so much", "merci beaucoup"},
    {"thank you very much", "merci beaucoup"},
    {"thanks a lot", "merci beaucoup"},
    {"no thanks", "non merci"},
    {"no thank you", "non merci"},
    {"you are welcome", "de rien"},
    {"do not mention it", "je t'en prie"},
    {"my pleasure", "avec plaisir"},
    {"i do not know", "je ne sais pas"},
    {"i know", "je sais"},
    {"i do not care", "je m'en fiche"},
    {"i do not understand", "je ne comprends pas"},
    {"i see", "je vois"},
    {"i understand", "je comprends"},
    {"i am fine", "je vais bien"},
    {"i am okay", "ça va"},
    {"i am all right", "ça va"},
    {"i am coming", "j'arrive"},
    {"i will be right back", "je reviens tout de suite"},
    {"i will be back", "je reviendrai"},
    {"i can not believe it", "je n'arrive pas à y croire"},
    {"i can not believe this", "je n'arrive pas à y croire"},
    {"i miss you", "tu me manques"},
    {"i love you too", "moi aussi, je t'aime"},
    {"me too", "moi aussi"},
    {"me neither", "moi non plus"},
    {"i told you", "je te l'avais dit"},
    {"i promise", "je te le promets"},
    {"i am serious", "je suis sérieux"},
    {"i am kidding", "je plaisante"},
    {"just kidding", "je plaisante"},
    {"i am just kidding", "je plaisante"},
    {"you are kidding", "tu plaisantes"},
    {"you are kidding me", "tu plaisantes"},
    {"you have got to be kidding me", "tu plaisantes"},
    {"you are right", "tu as raison"},
    {"you are wrong", "tu as tort"},
    {"i was right", "j'avais raison"},
    {"you are late", "tu es en retard"},
    {"i am late", "je suis en retard"},
    {"it is okay", "ce n'est pas grave"},
    {"it is all right", "ce n'est pas grave"},
    {"that is okay", "ce n'est pas grave"},
    {"that is all right", "ce n'est pas grave"},
    {"it is not your fault", "ce n'est pas ta faute"},
    {"it is my fault", "c'est ma faute"},
    {"it does not matter", "ça ne fait rien"},
    {"it is over", "c'est fini"},
    {"it is done", "c'est fait"},
    {"it is true", "c'est vrai"},
    {"that is true", "c'est vrai"},
    {"that is right", "c'est ça"},
    {"that is it", "c'est ça"},
    {"that is enough", "ça suffit"},
    {"enough", "assez"},
    {"that is impossible", "c'est impossible"},
    {"that is not true", "ce n'est pas vrai"},
    {"that is not funny", "ce n'est pas drôle"},
    {"that is great", "c'est super"},
    {"good job", "bien joué"},
    {"well done", "bien joué"},
    {"good luck", "bonne chance"},
    {"good night", "bonne nuit"},
    {"good morning", "bonjour"},
    {"good afternoon", "bonjour"},
    {"good evening", "bonsoir"},
    {"goodbye", "au revoir"},
    {"bye", "salut"},
    {"see you", "à plus tard"},
    {"see you later", "à plus tard"},
    {"see you soon", "à bientôt"},
    {"see you tomorrow", "à demain"},
    {"nice to meet you", "enchanté"},
    {"welcome", "bienvenue"},
    {"congratulations", "félicitations"},
    {"happy birthday", "joyeux anniversaire"},
    {"merry christmas", "joyeux Noël"},
    {"happy new year", "bonne année"},
    {"of course", "bien sûr"},
    {"of course not", "bien sûr que non"},
    {"no way", "pas question"},
    {"no problem", "pas de problème"},
    {"all right", "d'accord"},
    {"alright", "d'accord"},
    {"okay", "d'accord"},
    {"ok", "d'accord"},
    {"sure", "bien sûr"},
    {"maybe", "peut-être"},
    {"exactly", "exactement"},
    {"absolutely", "absolument"},
    {"not really", "pas vraiment"},
    {"not yet", "pas encore"},
    {"not now", "pas maintenant"},
    {"not at all", "pas du tout"},
    {"oh my god", "mon Dieu"},
    {"my god", "mon Dieu"},
    {"oh god", "mon Dieu"},
    {"damn it", "bon sang"},
    {"it is me", "c'est moi"},
    {"it is you", "c'est toi"},
    {"you did it", "tu as réussi"},
    {"we did it", "on a réussi"},
    {"i did it", "j'ai réussi"},
    {"i got it", "j'ai compris"},
    {"got it", "compris"},
    {"what a surprise", "quelle surprise"},
    {"what a shame", "quel dommage"},
    {"what a pity", "quel dommage"},
    {"too bad", "tant pis"},
    {"bless you", "à tes souhaits"},
    {"cheers", "santé"},
    {"no", "non"},
    {"yes", "oui"},
    {"yeah", "ouais"},
    {"well", "eh bien"},
    {"right", "d'accord"},
    {"fine", "d'accord"},
    {"whatever", "peu importe"},
    {"my fault", "ma faute"},
    {"police", "police"},
    {"too late", "trop tard"},
    {"it is too late", "c'est trop tard"},
    {"hello", "bonjour"},
    {"hi", "salut"},
    {"hey", "hé"},
    {"i am here", "je suis là"},
    {"i am home", "je suis rentré"},
    {"i am hungry", "j'ai faim"},
    {"i am cold", "j'ai froid"},
    {"i am hot", "j'ai chaud"},
    {"i am thirsty", "j'ai soif"},
    {"i am scared", "j'ai peur"},
    {"i am afraid", "j'ai peur"},
    {"i am afraid so", "j'en ai bien peur"},
    {"i am afraid not", "j'ai bien peur que non"},
    {"i think so", "je crois"},
    {"i do not think so", "je ne crois pas"},
    {"i hope so", "j'espère"},
    {"i guess so", "je suppose"},
    {"i am not sure", "je ne suis pas sûr"},
    {"i have no idea", "je n'en ai aucune idée"},
    {"no idea", "aucune idée"},
    {"i am on my way", "j'arrive"},
    {"i am leaving", "je m'en vais"},
    {"i have to go", "je dois y aller"},
    {"i have got to go", "je dois y aller"},
    {"i need help", "j'ai besoin d'aide"},
    {"i am ready", "je suis prêt"},
    {"it is time", "c'est l'heure"},
    {"it is late", "il est tard"},
    {"it is cold", "il fait froid"},
    {"it is hot", "il fait chaud"},
    {"it is raining", "il pleut"},
    {"it has been a long time", "ça fait longtemps"},
    {"it is going to be okay", "ça va aller"},
    {"it is going to be all right", "ça va aller"},
    {"it will be okay", "ça va aller"},
    {"everything is going to be okay", "tout va bien se passer"},
    {"everything is going to be fine", "tout va bien se passer"},
    {"everything is going to be all right", "tout va bien se passer"},
    {"we are done", "on a fini"},
    {"we are done here", "on en a fini ici"},
    {"long time no see", "ça fait longtemps"},
    {"i do not know what to do", "je ne sais pas quoi faire"},
    {"that is why i am here", "c'est pour ça que je suis là"},
    {"it is nothing", "ce n'est rien"},
    {"no big deal", "ce n'est pas grave"},
    {"it is no big deal", "ce n'est pas grave"},
    {"never again", "plus jamais"},
    {"i am done", "j'ai fini"},
    {"i have an idea", "j'ai une idée"},
    {"let me think", "laisse-moi réfléchir"},
    {"let me try", "laisse-moi essayer"},
    {"let me see", "fais voir"},
    {"same here", "moi aussi"},
    {"i beg your pardon", "je vous demande pardon"},
    {"you are fired", "tu es viré"},
};

// The words before which "'s" says "is" in a set phrase ("what's", "it's"); after
// a noun it may say "has" or own something, and such phrases are not in the book.
bool TakesIsForApostropheS(const Text& stem) {
  static constexpr std::string_view kStems[] = {"it",   "that",  "what", "who", "where",
                                                "how",  "there", "here", "he",  "she",
                                                "this", "everything"};
  for (std::string_view s : kStems)
    if (stem == s) return true;
  return false;
}

// A clause's words, lower case, contractions and informal spellings spelled out,
// one space between: "What's going on?!" -> "what is going on", "Let's go" ->
// "let us go", "I can't" -> "i can not".
Text PhraseKey(const Text& clause) {
  const Text plain = PlainerEnglishTurns(PlainEnglish(clause, /*contractions=*/true));
  Text key;
  for (const WordSpan& span : FindWords(plain)) {
    Text word = LowerText(plain.substr(span.start, span.length));
    if (word == "cannot") {
      word = "can not";
    } else if (word == "let's") {
      word = "let us";
    } else if (word.size() > 2 && word.ends_with("'s") &&
               TakesIsForApostropheS(word.substr(0, word.size() - 2))) {
      word = word.substr(0, word.size() - 2) + " is";
    }
    if (!key.empty()) key += ' ';
    key += word;
  }
  return key;
}

const std::unordered_map<Text, Text>& Phrasebook() {
  static const std::unordered_map<Text, Text> book = [] {
    std::unordered_map<Text, Text> entries;
    for (const SetPhrase& phrase : kPhrasebook) {
      const Text english(phrase.english);
      const bool asked = english.ends_with('?');
      entries.emplace(PhraseKey(english) + (asked ? "?" : ""), Utf8ToCp1252(phrase.french));
    }
    return entries;
  }();
  return book;
}

}  // namespace

bool OpensWithFirstPerson(const Text& english) {
  const std::vector<WordSpan> words = FindWords(english);
  if (words.empty()) return false;
  const Text first = english.substr(words[0].start, words[0].length);
  return first == "I" || (first.size() > 2 && first[0] == 'I' && (first[1] == '\'' || first[1] == '\x92'));
}

namespace {

bool IsClauseMark(char c) { return c == '.' || c == '!' || c == '?' || c == ';' || c == ','; }
bool IsClosingQuote(char c) { return c == '"' || c == '\x94' || c == '\xBB' || c == ')'; }
bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?'; }

// A clause as it stands in the line: its opening marks (spaces, dashes,
// quotes), its words, and its closing marks and spaces.
struct Clause {
  Text opening, words, closing;
};

Clause ReadClause(const Text& raw) {
  Clause clause;
  std::size_t start = 0;
  while (start < raw.size() && (raw[start] == ' ' || raw[start] == '-' || raw[start] == '"' ||
                                raw[start] == '\x93' || raw[start] == '\xAB' || raw[start] == '('))
    ++start;
  std::size_t end = raw.size();
  while (end > start && (raw[end - 1] == ' ' || IsClauseMark(raw[end - 1]) ||
                         IsClosingQuote(raw[end - 1])))
    --end;
  clause.opening = raw.substr(0, start);
  clause.words = raw.substr(start, end - start);
  clause.closing = raw.substr(end);
  return clause;
}

// The line cut after every run of clause marks (and closing quotes) that a space
// or the line's end follows; the pieces joined give the line back.
std::vector<Text> CutIntoClauses(const Text& line) {
  std::vector<Text> clauses;
  std::size_t from = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (!IsClauseMark(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && (IsClauseMark(line[end]) || IsClosingQuote(line[end]))) ++end;
    if (end == line.size() || line[end] == ' ') {
      while (end < line.size() && line[end] == ' ') ++end;
      clauses.push_back(line.substr(from, end - from));
      from = end;
    }
    i = end;
  }
  if (from < line.size()) clauses.push_back(line.substr(from));
  return clauses;
}

// The French of a set phrase clause, with its marks, its first letter cased for
// its place in the line.
Text FrenchInPlace(const Clause& clause, Text french, bool sentenceStart) {
  const bool capital = sentenceStart || (!clause.words.empty() && IsUpperLetter(clause.words[0]) &&
                                         !OpensWithFirstPerson(clause.words));
  if (capital && !french.empty()) french[0] = UpperLetter(french[0]);
  return clause.opening + french + clause.closing;
}

}  // namespace

void LoadPhrasebook() { Phrasebook(); }

std::optional<Text> SetPhraseFrench(const Text& clause) {
  const Text key = PhraseKey(clause);
  if (key.empty()) return std::nullopt;
  const auto& book = Phrasebook();
  const Text trimmed = TrimSpaces(clause);
  std::size_t end = trimmed.size();
  while (end > 0 && (IsClauseMark(trimmed[end - 1]) || IsClosingQuote(trimmed[end - 1]))) --end;
  const bool asked = trimmed.find('?', end) != Text::npos;
  if (asked) {
    if (auto it = book.find(key + "?"); it != book.end()) return it->second;
  }
  if (auto it = book.find(key); it != book.end()) return it->second;
  return std::nullopt;
}

std::vector<LinePart> SplitAtSetPhrases(const Text& line) {
  std::vector<LinePart> parts;
  bool sentenceStart = true;
  for (const Text& raw : CutIntoClauses(line)) {
    const Clause clause = ReadClause(raw);
    const std::optional<Text> french =
        clause.words.empty() ? std::nullopt : SetPhraseFrench(clause.words + clause.closing);
    if (french) {
      parts.push_back({raw, FrenchInPlace(clause, *french, sentenceStart), sentenceStart});
    } else if (!parts.empty() && !parts.back().french) {
      parts.back().english += raw;
    } else {
      parts.push_back({raw, std::nullopt, sentenceStart});
    }
    // The last clause mark, closing quotes aside, decides; after "..." the
    // sentence may go on, and the English case is followed.
    Text closing = TrimSpaces(clause.closing);
    while (!closing.empty() && IsClosingQuote(closing.back())) closing.pop_back();
    sentenceStart = !closing.empty() && EndsSentence(closing.back()) && !closing.ends_with("..");
  }
  return parts;
}

}  // namespace vokabino
