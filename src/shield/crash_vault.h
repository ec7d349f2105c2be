#pragma once
// The crash vault keeps the latest state chunk made in the editor on disk, one file per
// product ("<key>_session.chnk" in VantorAudio/CrashVault), so the user can recover it after
// a host crash. Editor thread only; the audio thread never touches it.

#include "model/product_identity.h"

#include <string>
#include <string_view>

namespace vantor::shield {

// The plug-in's own vault file is named after the product.
inline constexpr std::string_view kProductKey = model::kProductName;

// Creates the maker and vault folders on demand; empty when there is no per-user folder.
// Only a save needs them: reading and asking create nothing.
std::string vaultFolder();
std::string vaultFilePath(std::string_view productKey);

// Replaces the vault file with `text`, creating the folders first; false when nothing was stored.
bool writeVaultState(std::string_view productKey, std::string_view text);
// The whole file, or empty.
std::string readVaultState(std::string_view productKey);
// Whether a stored session exists that is worth offering (more than 16 bytes).
bool vaultHoldsSession(std::string_view productKey);

} // namespace vantor::shield
