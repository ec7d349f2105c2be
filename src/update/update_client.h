#pragma once
// The update client: one per plug-in instance. It knows which product, version and build is
// installed and where the plug-in module lies, and on request asks the suite's release manifest
// whether something newer exists. Its result is one state value (the editor's badge) and the
// latest* fields of its UpdateInfo (the update panel).
//
// Threads. The instance constructs the client and calls detectInstallation once while it is
// built; checks run on the editor's thread, when the user presses UPDATE, and block it until
// their requests end or time out (nothing runs in the background). `currentState` may be read
// from any thread at any time. Lock order is always the LifeGuard's mutex, then the client's;
// no lock is held during network I/O.
//
// Lifetime. Code running a check holds a share of the LifeGuard and, once its requests are
// done, touches the client only after finding it alive under the guard's mutex. Destruction
// marks it dead under that mutex, so a check still under way (another thread's) stops writing.

#include "update/update_info.h"
#include "update/update_sources.h"
#include "update/update_state.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vantor::update {

inline constexpr uint32_t kInstalledBuild = 20261202;

class VantorUpdateClient {
public:
    struct LifeGuard {
        std::mutex mutex;
        bool alive = true;
    };

    // The release site and keys of the build settings.
    VantorUpdateClient();
    explicit VantorUpdateClient(UpdateSources sources);
    ~VantorUpdateClient();
    VantorUpdateClient(const VantorUpdateClient&) = delete;
    VantorUpdateClient& operator=(const VantorUpdateClient&) = delete;

    // Fills pluginName, installedVersion, installedBuild and pluginPath (the module file that
    // holds this code; when that cannot be read, the settings' "VstDir" or /usr/lib/vst, with
    // "VantorDrive.so").
    void detectInstallation();

    // One check, in order: the developer workspace manifest, the overriding release base, the
    // default manifest address. The first valid manifest ends it; only when the default too
    // failed does the state become CheckFailed. The caller passes copies of pluginName and
    // installedBuild taken under the client mutex; the comparison itself reads the client's
    // block when applying, which holds the same build.
    void checkForUpdates(std::string productName, uint32_t installedBuild);

    // Validates and applies one manifest text for `productName`. True when handled (applied, or
    // the client is gone), false when the text held no valid entry; nothing changes then.
    bool applyManifest(std::string_view manifestText, std::string_view productName);

    // The overriding release base address, or empty (see update_files.h).
    std::string releaseBaseUrl() const;

    UpdateState currentState() const { return state.load(std::memory_order_acquire); }
    // A copy of the whole block, taken under the client mutex.
    UpdateInfo infoCopy() const;
    std::string pluginNameCopy() const;
    uint32_t installedBuildValue() const;
    // Written once by detectInstallation before any editor exists; read without the mutex by
    // the badge.
    const std::string& installedVersionText() const { return info.installedVersion; }

    bool alive() const;
    const UpdateSources& updateSources() const { return sources; }

private:
    // applyManifest for a check that may outlive the client: `client` is touched only after
    // `guard` showed it alive.
    static bool applyGuarded(VantorUpdateClient* client, LifeGuard& guard,
                             std::string_view manifestText, std::string_view productName);

    std::atomic<UpdateState> state{UpdateState::Idle};
    UpdateInfo info;
    mutable std::mutex mutex; // guards info
    std::shared_ptr<LifeGuard> lifeGuard;
    UpdateSources sources;
};

} // namespace vantor::update

namespace vantor {
// The name the update service goes by across the suite.
namespace VantorUpdateShield = update;
} // namespace vantor
