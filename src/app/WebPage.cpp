// The page's side of the window front end (built for the browser only).
#include "app/WebPage.h"

#if defined(__EMSCRIPTEN__)

#include <utility>

#include "platform/web/BrowserLoop.h"
#include "platform/web/PageHooks.h"

namespace nb {

void WebPage(std::unique_ptr<WindowedLoop> loop) {
    const std::shared_ptr<WindowedLoop> shared(std::move(loop));
    web::PageHooks::SetStateSource([shared] { return shared->StateJson(); });
    // The game never ends in a page (quitting goes back to the title), so the loop runs for good.
    web::RunBrowserLoop([shared] {
        web::PageHooks::Serve(shared->Front().Get().clipboard);
        return shared->Frame(false);
    });
}

}  // namespace nb

#endif
