#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/HeadlessFixture.h"

namespace veka::test {

/// A headless engine and numbered one-pixel frames that tests tell apart by identity.
class EffectsFixture : public HeadlessFixture {
protected:
    static std::vector<std::shared_ptr<Sprite>> Frames(int count) {
        std::vector<std::shared_ptr<Sprite>> frames;
        for (int i = 0; i < count; ++i) {
            frames.push_back(Sprite::Create(std::make_shared<Texture>(1, 1)));
            frames.back()->SetName(std::to_string(i));
        }
        return frames;
    }
    /// The index of `shown` among `frames`, -1 for none.
    static int IndexOf(const std::vector<std::shared_ptr<Sprite>>& frames, const std::shared_ptr<Sprite>& shown) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == shown) return int(i);
        return -1;
    }
};

}  // namespace veka::test
