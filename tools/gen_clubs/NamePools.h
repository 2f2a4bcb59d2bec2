#pragma once
// Invented names for the generated clubs: the 80 club names in their four
// blocks, and syllable pools from which player surnames are built in the
// flavour of each club's country. Every name here is made up.

#include <string>
#include <vector>

namespace genclubs {

// Syllable pool for surnames of one country flavour.
struct SurnamePool {
  std::vector<std::string> onsets;   // capitalised first part
  std::vector<std::string> endings;  // lower-case second part
};

enum class Flavour { English, Spanish, Italian, Dutch, German, Portuguese, French, Nordic, Slavic, Greek };

struct ClubSeed {
  std::string name;   // full club name
  std::string town;   // the word the short name is cut from
  Flavour flavour;
};

// 80 clubs: 20 English, 20 Spanish, 20 Italian, 20 from the rest of Europe.
const std::vector<ClubSeed>& ClubSeeds();
const SurnamePool& PoolFor(Flavour f);
// Invented sponsor words for the two shirt lines.
const std::vector<std::string>& SponsorStems();
const std::vector<std::string>& SponsorEndings();
const std::vector<std::string>& SponsorSecondLines();

}  // namespace genclubs
