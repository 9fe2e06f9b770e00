/*
 * Paints portraits and packs them into one archive. Each face seeds a generator with its number,
 * and the draws set its position, skin, hair, cap and eyes while shapes are painted back to front
 * on a canvas. The archive function paints the faces in number order and writes the count, then a
 * 12-byte head and the raw pixels of each.
 */
#include "tools/lib/disc_portraits.h"

#include "tools/lib/disc_palette.h"

namespace vb {

// The features share one generator, so adding, removing or moving a draw can change whatever is
// drawn after it in every portrait.
Canvas draw_portrait_face(int number) {
    DiscRandom r(static_cast<std::uint32_t>(number) + 101u);
    Canvas c(PORTRAIT_WIDTH, PORTRAIT_HEIGHT);
    c.vertical_gradient(0, 0, PORTRAIT_WIDTH, PORTRAIT_HEIGHT, pal::SKY0, pal::SKY0 + 4);
    const int cx = 62 + r.between(-3, 3);
    const int skin = r.below(5);  // tone skin, shade skin + 1
    // The shade is the entry after the tone, so five tones need six ramp entries: skin 4 uses
    // SKIN0 + 4 and SKIN0 + 5.
    const u8 face = static_cast<u8>(pal::SKIN0 + skin), shade = static_cast<u8>(pal::SKIN0 + skin + 1);
    static constexpr u8 hairs[] = {pal::HAIR_DARK, pal::HAIR_BROWN, pal::HAIR_BLOND, pal::HAIR_BLACK,
                                   pal::HAIR_GREY};
    const u8 hair = hairs[r.below(5)];
    const int head_rx = r.between(26, 32), head_ry = r.between(33, 38);
    const int head_y = 62 + r.between(-2, 3);
    // Shoulders in the shirt, with a collar.
    c.fill_ellipse(cx, 128, 60, 26, pal::SHIRT0 + 2);
    c.fill_ellipse(cx, 132, 52, 22, pal::SHIRT0 + 1);
    c.fill_rect(cx - 12, head_y + head_ry - 10, 24, 22, shade);  // neck
    c.fill_triangle(cx - 16, 108, cx + 16, 108, cx, 122, face);
    c.line(cx - 16, 108, cx, 122, pal::SHIRT0 + 4);
    c.line(cx + 16, 108, cx, 122, pal::SHIRT0 + 4);
    // Ears, head, sideburns.
    c.fill_ellipse(cx - head_rx, head_y + 2, 6, 10, shade);
    c.fill_ellipse(cx + head_rx, head_y + 2, 6, 10, shade);
    c.fill_ellipse(cx, head_y, head_rx, head_ry, face);
    c.fill_ellipse(cx + head_rx / 2, head_y + 6, head_rx / 2, head_ry - 6, face);
    c.fill_rect(cx - head_rx + 1, head_y - 16, 5, 18, hair);
    c.fill_rect(cx + head_rx - 5, head_y - 16, 5, 18, hair);
    // The cap: crown, a panel seam, the brim and a letter-like badge.
    const int cap_y = head_y - head_ry + r.between(4, 9);
    c.fill_ellipse(cx, cap_y + 8, head_rx + 2, 20, pal::CAP0 + 1);
    // The band matches the crown's width: with head_rx 30 both span cx - 32 to cx + 32, 65
    // columns.
    c.fill_rect(cx - head_rx - 2, cap_y + 8, 2 * head_rx + 5, 12, pal::CAP0 + 1);
    c.fill_ellipse(cx - 8, cap_y + 2, 10, 6, pal::CAP0);
    c.line(cx, cap_y - 11, cx, cap_y + 19, pal::CAP0 + 2);
    c.fill_ellipse(cx + 4, cap_y + 21, head_rx + 8, 5, pal::CAP0 + 3);
    if (r.below(3) != 0) c.fill_rect(cx - 4, cap_y + 4, 8, 9, pal::SHIRT0);
    // Eyes, brows, nose, mouth.
    const int eye_y = head_y - 2 + r.between(-2, 2), eye_dx = r.between(10, 13);
    const u8 iris = r.below(2) ? pal::IRIS_BLUE : pal::IRIS_BROWN;
    for (int s = -1; s <= 1; s += 2) {
        c.fill_ellipse(cx + s * eye_dx, eye_y, 5, 3, pal::EYE_WHITE);
        c.fill_rect(cx + s * eye_dx - 1, eye_y - 2, 3, 4, iris);
        // Each brow takes its own draw, so one may sit a pixel higher than the other.
        c.fill_rect(cx + s * eye_dx - 6, eye_y - 7 - r.below(2), 12, 2, hair);
    }
    const int nose = r.between(8, 13);
    c.line(cx + 1, eye_y + 2, cx + 3, eye_y + nose, shade);
    c.fill_rect(cx - 3, eye_y + nose, 7, 2, shade);
    const int mouth_y = eye_y + nose + r.between(8, 11), mouth_w = r.between(7, 11);
    c.fill_rect(cx - mouth_w, mouth_y, 2 * mouth_w, 2, pal::MOUTH);
    if (r.below(2) == 0) c.fill_rect(cx - mouth_w + 1, mouth_y + 2, 2 * mouth_w - 2, 1, shade);
    switch (r.below(6)) {
        case 0:  // a moustache
            c.fill_rect(cx - mouth_w - 1, mouth_y - 4, 2 * mouth_w + 2, 3, hair);
            break;
        case 1:  // a beard
            // Hair replaces every second pixel still in the face colour, so the mouth and shading
            // stay. at does not clip; the ranges above keep x to 97 and y to 102 at most.
            for (int y = mouth_y + 3; y < head_y + head_ry; ++y)
                for (int x = cx - head_rx; x <= cx + head_rx; ++x)
                    if (c.at(x, y) == face && ((x + y) % 2 == 0)) c.set(x, y, hair);
            break;
        default:
            break;
    }
    return c;
}

std::vector<u8> make_portrait_archive(int count) {
    std::vector<u8> out;
    out.reserve(2 + static_cast<std::size_t>(count) * PORTRAIT_BYTES);
    put16(out, static_cast<unsigned>(count));
    for (int n = 0; n < count; ++n) {
        const Canvas c = draw_portrait_face(n);
        // The head is four 16-bit words and a 32-bit zero, 12 bytes in all, as PORTRAIT_BYTES
        // counts.
        put16(out, 255u << 8);
        put16(out, PORTRAIT_HEIGHT);
        put16(out, PORTRAIT_WIDTH);
        put16(out, 0);
        put32(out, 0);
        out.insert(out.end(), c.pixels.begin(), c.pixels.end());
    }
    return out;
}

}  // namespace vb
