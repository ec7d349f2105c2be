#include "update/update_panel_texts.h"

#include "update/update_files.h"

namespace vantor::update {

namespace {

std::string valueText(const std::string& version, uint32_t build) {
    return "v" + version + "  (" + std::to_string(build) + ")";
}

} // namespace

PanelStatusLook panelStatusLook(UpdateState status) {
    if (status == UpdateState::UpdateAvailable) {
        return {"  \xE2\x80\xA2  New Update Ready", 0xFFEAB308, "SYNC & UPDATE ALL 15"};
    }
    if (status == UpdateState::Checking) {
        return {"  \xE2\x80\xA2  CHECKING", 0xFF6EC3E4, "VERIFY ALL 15 PLUGINS"};
    }
    return {"  \xE2\x80\xA2  Up to Date", 0xFF2DB987, "VERIFY ALL 15 PLUGINS"};
}

std::string installedValueText(const UpdateInfo& info) {
    return valueText(info.installedVersion, info.installedBuild);
}

std::string manifestValueText(const UpdateInfo& info) {
    return valueText(info.latestVersion.empty() ? info.installedVersion : info.latestVersion,
                     info.latestBuild == 0 ? info.installedBuild : info.latestBuild);
}

std::string notesText(const UpdateInfo& info) {
    if (!info.latestNotes.empty()) {
        return cutAtCharacter(info.latestNotes, kNotesTextMaxBytes);
    }
    return std::string("Your installed binary matches the latest release manifest. Launch ") +
           kUpdaterFileName +
           " anytime to verify and synchronize all 15 Vantor Audio Suite plugins.";
}

std::string cutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::size_t end = maxBytes > kEllipsis.size() ? maxBytes - kEllipsis.size() : 0;
    // Back over continuation bytes (10xxxxxx) to the first byte of the character cut through.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::string cut(text.substr(0, end));
    cut += kEllipsis;
    return cut;
}

} // namespace vantor::update
