#include "support/HeadlessFixture.h"

namespace veka::test {

HeadlessFixture::HeadlessFixture() : log(std::make_unique<Log::Capture>()), engine(std::make_unique<Engine>()) {}

HeadlessFixture::~HeadlessFixture() {
    engine.reset();
    log.reset();
}

}  // namespace veka::test
