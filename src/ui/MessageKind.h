#pragma once

// What a message that takes no input tells the operator, and so the picture beside its text.
enum class TMessageKind {
    Warning, // why a scan or a step was not taken: the warning sign
    Success, // that what was asked is done (a pallet verified): the information sign
    Error,   // that the exchange or the terminal failed: the refusal sign
};
