/*
 * Draws one bullet record in one of four look kinds. The source cell comes from the record's
 * animation frame, its slot within a group, or its slot's parity. DrawPool and DrawActiveRecords
 * call this for each record.
 */
#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "patterns/BulletFamilies.h"

void DrawLook(const Look& look, int32_t slot, int32_t& frame, float x, float y) {
    const int32_t px = TruncToInt(x);
    const int32_t py = TruncToInt(y);
    // Cells lie side by side, each w wide; e.g. left 0, right 16 and frame 3 read source x 48..64.
    const int32_t w = look.right - look.left;
    switch (look.kind) {
        case LookKind::Still:
            elDraw::DrawObject(px, py, *look.picture, look.left, look.top, look.right, look.bottom);
            break;
        case LookKind::Animated:
            elDraw::DrawObject(px, py, *look.picture, look.left + w * frame, look.top,
                               look.left + w * frame + w, look.bottom);
            frame += 1;
            // A start cell from the reset may lie past the last one: it restarts too.
            if (frame >= look.cells) frame = 0;
            break;
        case LookKind::PlaceCells: {
            // E.g. slot 7 with 5 places reads cell 2.
            const int32_t place = slot % look.cells;
            elDraw::DrawObject(px, py, *look.picture, look.left + w * place, look.top,
                               look.left + w * place + w, look.bottom);
            break;
        }
        case LookKind::ParityCells:
            if (slot % 2 == 0) {
                elDraw::DrawObject(px, py, *look.picture, look.left, look.top, look.right,
                                   look.bottom);
            } else {
                elDraw::DrawObject(px, py, *look.picture, look.left2, look.top2, look.right2,
                                   look.bottom2);
            }
            break;
    }
}
