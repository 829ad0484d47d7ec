#include "server/french/particle_verbs.h"

#include "server/french/french_unit_words.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vokabino {
namespace {

bool IsParticleReading(std::string_view r) {
  return StartsWithTags(r, {"adv"}) || StartsWithTags(r, {"pr"}) || StartsWithTags(r, {"cnjadv"});
}


// A word that opens a noun phrase: the object of the verb before it.
bool OpensNounPhrase(std::string_view r) {
  return StartsWithTags(r, {"det"}) || StartsWithTags(r, {"n"}) || StartsWithTags(r, {"np"}) ||
         StartsWithTags(r, {"num"}) || StartsWithTags(r, {"prn", "obj"}) ||
         StartsWithTags(r, {"prn", "tn"});
}

// A word after which the next one is a verb, not a noun: a subject, a modal or
// auxiliary, "to", a negation or an adverb.
bool LeadsToVerb(std::string_view r) {
  return StartsWithTags(r, {"prn", "subj"}) || StartsWithTags(r, {"vbmod"}) ||
         StartsWithTags(r, {"vaux"}) || StartsWithTags(r, {"vbdo"}) ||
         StartsWithTags(r, {"adv"}) || (LemmaOf(r) == "to" && StartsWithTags(r, {"pr"})) ||
         StartsWithTags(r, {"vbser"}) || StartsWithTags(r, {"vbhaver"});
}

bool OnlyFinite(const LexicalUnit& unit) {
  return AllReadings(unit, [](std::string_view r) {
    const bool verb = StartsWithTags(r, {"vblex"}) || StartsWithTags(r, {"vbser"}) ||
                      StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbmod"});
    return verb && !HasTag(r, "inf") && !HasTag(r, "imp") && !HasTag(r, "ger") &&
           !HasTag(r, "pp");
  });
}

bool IsWordUnit(const LexicalUnit& unit) { return !unit.readings.empty() && !IsPunctuation(unit); }

// The unit is used as a verb at i: every reading is a verb, or what stands
// before it leads to a verb, or it opens the clause with no finite verb after.
bool UsedAsVerb(const std::vector<LexicalUnit>& units, std::size_t i, std::size_t next) {
  if (AllReadings(units[i], IsLexicalVerb)) return true;
  if (i == 0 || !IsWordUnit(units[i - 1]))
    return next >= units.size() || !OnlyFinite(units[next]);
  return AnyReading(units[i - 1], LeadsToVerb) && !AnyReading(units[i - 1], [](std::string_view r) {
           return StartsWithTags(r, {"det"});
         });
}

// The particle of a multi-word reading ("pick<vblex><sep><inf># up" gives "up").
std::string_view FixedPartOf(std::string_view reading) {
  const std::size_t hash = reading.find('#');
  if (hash == std::string_view::npos) return {};
  std::string_view rest = reading.substr(hash + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest;
}

// The entry for lemma + particle, or npos.
std::size_t EntryOf(std::string_view lemma, std::string_view particle) {
  const auto& table = ParticleVerbs();
  const std::string lower = LowerWord(lemma);
  const std::string part = LowerWord(particle);
  for (std::size_t e = 0; e < table.size(); ++e)
    if (table[e].english == lower && table[e].particle == part) return e;
  return std::string::npos;
}

// The verb readings of unit with the stand-in lemma, keeping their tags
// ("pick<vblex><sep><inf># up" -> "photograph<vblex><inf>").
std::vector<std::string> StandInReadings(const LexicalUnit& unit) {
  std::vector<std::string> out;
  for (const std::string& r : unit.readings) {
    if (!IsLexicalVerb(r)) continue;
    const std::string_view first = FirstWordOf(r);
    std::string tags(first.substr(LemmaOf(first).size()));
    tags = ReplaceTag(tags, "sep", "");
    const std::size_t empty = tags.find("<>");
    if (empty != std::string::npos) tags.erase(empty, 2);
    std::string reading = WithCapital(kStandInEnglish, StartsWithCapital(LemmaOf(r))) + tags;
    if (std::find(out.begin(), out.end(), reading) == out.end()) out.push_back(std::move(reading));
  }
  return out;
}

void EraseUnit(LexicalStream& stream, std::size_t j) {
  // The blank before the unit goes with it unless it holds more than spaces.
  const std::string& before = stream.blanks[j];
  if (before.find_first_not_of(' ') != std::string::npos)
    stream.blanks[j + 1].insert(0, before);
  stream.blanks.erase(stream.blanks.begin() + static_cast<std::ptrdiff_t>(j));
  stream.units.erase(stream.units.begin() + static_cast<std::ptrdiff_t>(j));
}

// The gender and number of the subject before the verb at i: the nearest
// subject pronoun or noun.
std::string SubjectAgreement(const std::vector<LexicalUnit>& units, std::size_t i) {
  while (i-- > 0) {
    for (const std::string& r : units[i].readings) {
      if (!StartsWithTags(r, {"prn", "subj"}) && !StartsWithTags(r, {"n"})) continue;
      return std::string(HasTag(r, "f") ? "<f>" : "<m>") + (HasTag(r, "pl") ? "<pl>" : "<sg>");
    }
    if (IsPunctuation(units[i])) break;
  }
  return "<m><sg>";
}

bool HoldsStandIn(const LexicalStream& english) {
  for (const LexicalUnit& unit : english.units)
    for (const std::string& r : unit.readings)
      if (LowerWord(LemmaOf(r)) == kStandInEnglish) return true;
  return false;
}

// ---- French side ----


// Puts a unit at index at: before the unit there, taking its blank (a space
// then follows), or after the unit before, with a space of its own.
void InsertUnit(LexicalStream& stream, std::size_t at, std::string reading, bool before) {
  LexicalUnit unit;
  unit.readings.push_back(std::move(reading));
  stream.units.insert(stream.units.begin() + static_cast<std::ptrdiff_t>(at), std::move(unit));
  stream.blanks.insert(stream.blanks.begin() + static_cast<std::ptrdiff_t>(before ? at + 1 : at), " ");
}

// The capital of a word moved off the line's start goes to what now opens it.
void MoveCapital(LexicalStream& stream, std::size_t from, std::size_t to) {
  std::string& a = stream.units[from].readings.front();
  std::string& b = stream.units[to].readings.front();
  if (!StartsWithCapital(a) || StartsWithCapital(b)) return;
  a[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(a[0])));
  if (!b.empty() && static_cast<unsigned char>(b[0]) < 0x80)
    b[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(b[0])));
}


void MakeFrench(LexicalStream& french, std::size_t v, const ParticleVerb& entry,
                const ParticleVerbUse& use, bool command) {
  auto& units = french.units;
  std::string& reading = units[v].readings.front();
  reading = WithLemma(reading, entry.french);
  const bool pronominal = entry.pronominal && !use.object;

  // Where the verb's clitics and auxiliary stand: back over clitics, "ne",
  // adverbs and the auxiliary of a compound tense.
  std::size_t aux = std::string::npos;
  if (HasTag(reading, "pp")) {
    for (std::size_t i = v; i-- > 0;) {
      const std::string& r = units[i].readings.front();
      if (StartsWithTags(r, {"vbhaver"}) || StartsWithTags(r, {"vbser"}) ||
          (LowerWord(LemmaOf(r)) == "être" && StartsWithTags(r, {"vblex"}))) {
        aux = i;
        break;
      }
      if (!StartsWithTags(r, {"adv"}) && !IsObjectPronounReading(r)) break;
    }
  }
  if (aux != std::string::npos && (entry.etre || pronominal)) {
    const std::string& r = units[aux].readings.front();
    if (StartsWithTags(r, {"vbhaver"})) {
      const std::size_t tags = FirstWordOf(r).find('>') + 1;
      units[aux].readings.front() = WithCapital("être", StartsWithCapital(r)) + "<vbser>" +
                                    std::string(r.substr(tags));
    }
    // The participle after "être" agrees with the subject.
    const std::size_t pp = reading.find("<pp>");
    const std::size_t end = FirstWordOf(reading).size();
    reading = reading.substr(0, pp + 4) + use.agreement + reading.substr(end);
  }

  if (pronominal) {
    const std::size_t head = aux != std::string::npos ? aux : v;
    Person person;
    if (!PersonOf(units[head].readings.front(), person)) {
      bool found = false;
      for (std::size_t i = head; i-- > 0 && !found;) {
        const std::string& r = units[i].readings.front();
        if (IsVerbReading(r)) found = PersonOf(r, person);
      }
      if (!found && command) person = Person{"p2", "sg"};
    }
    const bool imperative = HasTag(units[head].readings.front(), "imp");
    const bool negated = head > 0 && IsNe(units[head - 1].readings.front());
    if (imperative && !negated) {
      std::string& r = units[head].readings.front();
      const std::size_t plus = r.find('+');
      // Built by appending: GCC 12 warns of an overlap that cannot happen in
      // the same words written as "+" + std::string.
      std::string joined = "+";
      joined.append(Reflexive(person, true));
      r.insert(plus == std::string::npos ? FirstWordOf(r).size() : plus, joined);
    } else {
      std::size_t at = head;
      while (at > 0 && IsObjectPronounReading(units[at - 1].readings.front())) --at;
      InsertUnit(french, at, Reflexive(person, false), true);
      if (at == 0) MoveCapital(french, 1, 0);
      ++v;
    }
  }

  std::size_t after = v + 1;
  if (!entry.noun.empty()) {
    InsertUnit(french, after, std::string(entry.noun) + "<n><f><sg>", false);
    ++after;
  }
  if (!entry.before.empty()) {
    // A clitic object of a verb that takes "à" is the indirect one.
    if (entry.before == "à") {
      for (std::size_t i = v; i-- > 0 && IsObjectPronounReading(units[i].readings.front());) {
        std::string& r = units[i].readings.front();
        const std::string lemma = LowerWord(LemmaOf(r));
        const bool plural = lemma == "les" || HasTag(r, "pl");
        if (lemma == "le" || lemma == "la" || lemma == "les")
          r = plural ? WithCapital("leur", StartsWithCapital(r)) + "<prn><pro><p3><mf><pl>"
                     : WithCapital("lui", StartsWithCapital(r)) + "<prn><pro><p3><mf><sg>";
      }
    }
    if (after < units.size() && AnyReading(units[after], [](std::string_view r) {
          return StartsWithTags(r, {"det"}) || StartsWithTags(r, {"n"}) ||
                 StartsWithTags(r, {"np"}) || StartsWithTags(r, {"num"}) ||
                 StartsWithTags(r, {"adj"});
        }))
      InsertUnit(french, after, std::string(entry.before) + "<pr>", false);
  }
}

}  // namespace

const std::vector<ParticleVerb>& ParticleVerbs() {
  static const std::vector<ParticleVerb> kTable = {
      {"get", "in", "monter", {}, "dans", false, true},
      {"get", "into", "monter", {}, "dans", false, true},
      {"get", "up", "lever", {}, {}, true, true},
      {"come", "back", "revenir", {}, {}, false, true},
      {"go", "back", "retourner", {}, {}, false, true},
      {"give", "up", "abandonner"},
      {"find", "out", "découvrir"},
      {"figure", "out", "comprendre"},
      {"pick", "up", "ramasser"},
      {"turn", "off", "éteindre"},
      {"turn", "on", "allumer"},
      {"switch", "off", "éteindre"},
      {"switch", "on", "allumer"},
      {"put", "on", "mettre"},
      {"take", "off", "enlever"},
      {"throw", "away", "jeter"},
      {"hang", "up", "raccrocher"},
      {"grow", "up", "grandir"},
      {"wake", "up", "réveiller", {}, {}, true},
      {"sit", "down", "asseoir", {}, {}, true},
      {"calm", "down", "calmer", {}, {}, true},
      {"hurry", "up", "dépêcher", {}, {}, true},
      {"shut", "up", "taire", {}, {}, true},
      {"run", "away", "enfuir", {}, {}, true},
      // Verbs with a fixed preposition in English and a direct object in French.
      {"look", "at", "regarder"},
      {"look", "for", "chercher"},
      {"listen", "to", "écouter"},
      {"wait", "for", "attendre"},
      // A verb alone whose French takes another frame.
      {"trust", "", "faire", "confiance", "à"},
  };
  return kTable;
}

std::vector<ParticleVerbUse> ReadParticleVerbs(LexicalStream& english) {
  std::vector<ParticleVerbUse> uses;
  if (HoldsStandIn(english)) return uses;
  auto& units = english.units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    LexicalUnit& unit = units[i];
    if (!AnyReading(unit, IsLexicalVerb)) continue;
    // The verb's lemma and particle: joined by the analyser, or the next word,
    // or the word after an object pronoun ("turn it off").
    std::size_t entry = std::string::npos;
    std::size_t particleAt = 0;  // 0: none to remove
    bool object = false;
    std::string lemma;
    for (const std::string& r : unit.readings) {
      if (!IsLexicalVerb(r)) continue;
      lemma = LowerWord(LemmaOf(r));
      const std::string_view fixed = FixedPartOf(r);
      if (!fixed.empty()) {
        entry = EntryOf(lemma, fixed);
        break;
      }
    }
    if (lemma.empty()) continue;
    const bool joined = entry != std::string::npos;
    const bool multiword = std::any_of(unit.readings.begin(), unit.readings.end(),
                                       [](const std::string& r) { return !FixedPartOf(r).empty(); });
    if (!joined && multiword) continue;  // another multi-word the pivots know
    if (!joined && i + 1 < units.size() && units[i + 1].hasSurface &&
        AllReadings(units[i + 1], IsParticleReading)) {
      entry = EntryOf(lemma, LowerWord(units[i + 1].surface));
      if (entry != std::string::npos) particleAt = i + 1;
    }
    if (!joined && entry == std::string::npos && i + 2 < units.size() &&
        AnyReading(units[i + 1], IsEnglishObjectPronoun) && units[i + 2].hasSurface &&
        AllReadings(units[i + 2], IsParticleReading) &&
        (i + 3 >= units.size() || !IsWordUnit(units[i + 3]))) {
      const std::string particle = LowerWord(units[i + 2].surface);
      entry = EntryOf(lemma, particle);
      // Only adverbs part from their verb; a preposition there has its own object.
      if (particle == "at" || particle == "for" || particle == "to") entry = std::string::npos;
      if (entry != std::string::npos) {
        particleAt = i + 2;
        object = true;
      }
    }
    if (entry == std::string::npos && !multiword) entry = EntryOf(lemma, "");
    if (entry == std::string::npos) continue;
    const std::size_t next = particleAt == i + 1 ? i + 2 : i + 1;
    if (!UsedAsVerb(units, i, next)) continue;
    if (!object && next < units.size()) object = AnyReading(units[next], OpensNounPhrase);
    unit.readings = StandInReadings(unit);
    // After a preposition joined to its verb comes that preposition's object:
    // a noun phrase, not a clause ("look at that dog").
    const std::string_view particle = ParticleVerbs()[entry].particle;
    if (next < units.size() && (particle == "at" || particle == "for" || particle == "to")) {
      std::vector<std::string> kept;
      for (const std::string& r : units[next].readings)
        if (!StartsWithTags(r, {"cnjsub"}) && !StartsWithTags(r, {"rel"}) &&
            !StartsWithTags(r, {"prn", "rel"}))
          kept.push_back(r);
      if (!kept.empty()) units[next].readings = std::move(kept);
    }
    if (particleAt != 0) EraseUnit(english, particleAt);
    uses.push_back({entry, object, SubjectAgreement(units, i)});
  }
  return uses;
}

void ParticleVerbsInFrench(LexicalStream& french, const std::vector<ParticleVerbUse>& uses,
                           bool command) {
  std::size_t next = 0;
  for (std::size_t v = 0; v < french.units.size() && next < uses.size(); ++v) {
    if (french.units[v].readings.empty()) continue;
    const std::string& r = french.units[v].readings.front();
    if (LowerWord(LemmaOf(r)) != kStandInFrench || !StartsWithTags(r, {"vblex"})) continue;
    const std::size_t before = french.units.size();
    MakeFrench(french, v, ParticleVerbs()[uses[next].entry], uses[next], command);
    v += french.units.size() - before;  // past what was put in
    ++next;
  }
}

}  // namespace vokabino
