#pragma once
// What the instance tells its host, in no format's terms: a parameter changed by the user (for
// automation), the programs changed (the host reads the current one and its name again), and
// the editor's new size. Each format's adapter fills the table from its own host interface;
// an instance without a host (a test, a fuzzer) has an empty link, and reports go nowhere.

namespace vantor {

struct HostOperations {
    void (*automate)(void* context, int index, float value);
    void (*programChanged)(void* context);
    void (*sizeWindow)(void* context, int width, int height);
};

class HostLink {
public:
    HostLink() = default;
    HostLink(void* context, const HostOperations* operations)
        : hostContext(context), table(operations) {}

    void automate(int index, float value) const {
        if (table != nullptr) {
            table->automate(hostContext, index, value);
        }
    }
    void programChanged() const {
        if (table != nullptr) {
            table->programChanged(hostContext);
        }
    }
    void sizeWindow(int width, int height) const {
        if (table != nullptr) {
            table->sizeWindow(hostContext, width, height);
        }
    }

private:
    void* hostContext = nullptr;
    const HostOperations* table = nullptr;
};

} // namespace vantor
