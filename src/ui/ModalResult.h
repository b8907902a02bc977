#pragma once

// What a dialog answers through its callback: the modal results of the hand-held's toolkit,
// kept numerically because the workflows compare the numbers (6 is yes, 2 is cancel).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};
