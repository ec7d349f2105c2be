#pragma once
// The update client: one per plug-in instance. It knows which product, version and build is
// installed and where the plug-in module lies, and on request asks the suite's release manifest
// whether something newer exists. Its result is one state value (the editor's badge) and the
// latest* fields of its UpdateInfo (the update panel).
//
// Threads. The instance constructs the client and calls detectInstallation once while it is
// built. A check starts only when the user presses UPDATE (startCheck, on the editor's thread)
// and runs on a detached worker thread of its own, so the editor never waits for the release
// site; the state reads Checking until the worker writes the result. `currentState` may be read
// from any thread at any time. Lock order is always the LifeGuard's mutex, then the client's;
// no lock is held during network I/O.
//
// Lifetime. The worker holds a share of the LifeGuard and copies of everything else it needs,
// and touches the client only after finding it alive under the guard's mutex. Destruction marks
// it dead under that mutex, so a check still under way stops writing and is abandoned: it ends
// within its requests' deadlines and writes nothing. The worker's code stays mapped meanwhile
// (platform/detached_thread.h).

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
    // block when applying, which holds the same build. Blocks the calling thread for the
    // requests: the worker's whole job, which startCheck runs elsewhere.
    void checkForUpdates(std::string productName, uint32_t installedBuild);

    // The UPDATE action's check: the state becomes Checking and the check runs on a worker
    // thread; returns at once. While a check runs, another press joins it rather than starting
    // a second. False (and CheckFailed) when no thread could be made.
    bool startCheck();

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

    // Expires once neither the client nor any check still holds the LifeGuard: tests wait on it
    // for an abandoned check to end.
    std::weak_ptr<const LifeGuard> lifeGuardToken() const { return lifeGuard; }

private:
    // What a check takes along: the client is reached only through `guard`.
    struct CheckJob {
        VantorUpdateClient* client;
        std::shared_ptr<LifeGuard> guard;
        std::string productName;
        UpdateSources sources;
    };
    static void runCheck(const CheckJob& job);
    static void runDetachedCheck(void* context);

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
