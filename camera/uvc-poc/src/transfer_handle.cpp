/*
 * Holds one transfer together with the operator that frees it, so that it is freed once, on reset
 * or destruction. Moving empties the source, and release() hands the pointer to the caller, who
 * must then free it.
 */
#include "usbferry/transfer.h"

namespace usbferry {

TransferHandle::TransferHandle(void* transfer_record, TransferOperator* owner)
    : transfer(transfer_record)
    , op(owner) {}

TransferHandle::TransferHandle(TransferHandle&& other) noexcept
    : transfer(other.transfer)
    , op(other.op) {
    other.transfer = nullptr;
    other.op = nullptr;
}

TransferHandle& TransferHandle::operator=(TransferHandle&& other) noexcept {
    if (this != &other) {
        reset();
        transfer = other.transfer;
        op = other.op;
        other.transfer = nullptr;
        other.op = nullptr;
    }
    return *this;
}

TransferHandle::~TransferHandle() {
    reset();
}

void* TransferHandle::release() {
    void* released = transfer;
    transfer = nullptr;
    op = nullptr;
    return released;
}

void TransferHandle::reset() {
    if (transfer != nullptr && op != nullptr)
        op->free_transfer_handle(transfer);
    transfer = nullptr;
    op = nullptr;
}

// Replaces both pointers without freeing, so a transfer still held must be released or reset
// beforehand.
void TransferHandle::set_handle(void* new_transfer, TransferOperator* new_op) {
    transfer = new_transfer;
    op = new_op;
}

void TransferHandle::set_operator(TransferOperator* new_op) {
    op = new_op;
}

} // namespace usbferry
