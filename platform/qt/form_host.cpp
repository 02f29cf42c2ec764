#include "platform/qt/form_host.h"

namespace platform::detail {

namespace {

// Stands in while no application object exists (forms built by a test on their own): handlers
// need nothing built first, nothing ends, and no form is the main form.
class NoHost final : public TFormHost {
public:
    void BeforeHandler() override {}
    bool Ending() const override { return false; }
    bool IsMainForm(const TForm&) const override { return false; }
    void MainFormClosed() override {}
};

NoHost noHost;
TFormHost* host = &noHost;

} // namespace

TFormHost& FormHost() {
    return *host;
}

void SetFormHost(TFormHost* newHost) {
    host = newHost != nullptr ? newHost : &noHost;
}

} // namespace platform::detail
