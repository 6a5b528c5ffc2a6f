/*
 * Gives each reset page its bar, card and text sizes as constant tables chosen by layout kind.
 * Values fill Frame by position, with the title and body sizes last: form() on mobile ends in 18
 * and 13.
 */
#include "views/forgot_password/widget/reset_frames.h"

namespace ResetFrames {

using AuthKit::Kind;

Frame form(Kind kind) {
    switch (kind) {
        case Kind::Mobile:
            return {
                {62, 28, 16, true, 0}, {0, 420, QMargins(18, 20, 18, 20), 12, true, 16}, 18, 13};
        case Kind::Tablet:
            return {
                {70, 32, 24, true, 0}, {520, 0, QMargins(26, 26, 26, 26), 12, true, 16}, 20, 13.5};
        case Kind::Desktop:
            // Desktop falls to the return below, which also covers a value outside the
            // enumeration.
            break;
    }
    return {{70, 34, 24, true, 0}, {440, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, 14};
}

// On mobile and tablet only the body size differs from form(); desktop has its own bar, card and
// title size.
Frame notice(Kind kind) {
    switch (kind) {
        case Kind::Mobile:
            return {
                {62, 28, 16, true, 0}, {0, 420, QMargins(18, 20, 18, 20), 12, true, 16}, 18, 12.8};
        case Kind::Tablet:
            return {
                {70, 32, 24, true, 0}, {520, 0, QMargins(26, 26, 26, 26), 12, true, 16}, 20, 13.6};
        case Kind::Desktop:
            break;
    }
    return {{75, 51, 24, false, 0}, {570, 0, QMargins(32, 36, 32, 36), 16, false, 16}, 22, 14.8};
}

// On desktop only the body size differs from form(), 12.8 against 14.
Frame verify(Kind kind) {
    switch (kind) {
        case Kind::Mobile:
            return {
                {64, 30, 16, true, 0}, {0, 0, QMargins(18, 20, 18, 20), 12, true, 16}, 18, 12.5};
        case Kind::Tablet:
            return {
                {70, 34, 24, true, 0}, {520, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, 12.8};
        case Kind::Desktop:
            break;
    }
    return {{70, 34, 24, true, 0}, {440, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, 12.8};
}

}  // namespace ResetFrames
