#pragma once
// The repository id that names no repository: what a file entry, a hidden file and a command
// hold while no repository is known.

#include <cstdint>

inline constexpr uint32_t kNoRepositoryId = 0xFFFFFFFFu;
