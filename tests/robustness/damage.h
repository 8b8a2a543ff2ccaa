#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// Seeded damage to a file's bytes, the ways a disk, a download or a careless
// hand damages them: a few bytes flipped, the end cut off, or a piece of the
// file copied over another place.

namespace tipper {

enum class Damage { kFlip, kTruncate, kSplice };

inline const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::kFlip:
      return "flip";
    case Damage::kTruncate:
      return "truncate";
    case Damage::kSplice:
      return "splice";
  }
  return "";
}

inline std::string Damaged(std::string bytes, Damage damage, std::mt19937& random) {
  if (bytes.empty()) return "\x7f";
  auto at = [&](size_t below) {
    return std::uniform_int_distribution<size_t>(0, below - 1)(random);
  };
  constexpr size_t kMostFlips = 8;
  switch (damage) {
    case Damage::kFlip:
      for (size_t flips = at(kMostFlips) + 1; flips > 0; --flips) {
        bytes[at(bytes.size())] ^= static_cast<char>(at(255) + 1);
      }
      break;
    case Damage::kTruncate:
      bytes.resize(at(bytes.size()));
      break;
    case Damage::kSplice: {
      size_t from = at(bytes.size());
      size_t length = at(bytes.size() - from) + 1;
      std::string piece = bytes.substr(from, length);
      size_t to = at(bytes.size());
      bytes.replace(to, std::min(piece.size(), bytes.size() - to), piece);
      break;
    }
  }
  return bytes;
}

/// One of the three, picked by the seed.
inline std::string Damaged(std::string bytes, std::mt19937& random) {
  Damage damage = static_cast<Damage>(std::uniform_int_distribution<int>(0, 2)(random));
  return Damaged(std::move(bytes), damage, random);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tipper
