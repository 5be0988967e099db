/*
 * Keeps an account's reference pictures in step between the slot files on disk, m_references, the
 * state the interface reads and the service's stored copies. A chosen file goes from
 * chooseReference to m_pictures and comes back in takeInPicture together with the choice that
 * started it, which is checked again because the account or session may have changed meanwhile. A
 * picture's file is written or removed first, and memory and the published state follow only when
 * that worked. Choosing, selecting or changing the mode during a running session also calls
 * beginLive.
 */
#include "controller/app_controller.h"
#include "controller/reference_image.h"
#include "controller/reference_slots.h"
#include "ui_text.h"

namespace {

// Doubles as a marker: the status line is cleared only while it still shows this text, so a later
// message from elsewhere is not wiped.
const char* const kTakingIn = QT_TRANSLATE_NOOP("ZolteUI", "正在处理…");

bool isSlot(int index) {
    return index >= 0 && index < reference_slots::kSlotCount;
}

QString failureText(reference_image::Failure failure) {
    using reference_image::Failure;
    switch (failure) {
    case Failure::Unreadable:
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "图片无法读取或超过 20 MB"));
    case Failure::UnknownFormat:
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "请选择 PNG、JPEG 或 WebP 图片"));
    case Failure::BadSize:
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "图片尺寸无效或过大"));
    case Failure::Undecodable:
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "图片无法读取"));
    // These share the general text after the switch; takeInPicture asks for a text only when the
    // failure is not None.
    case Failure::EncodingFailed:
    case Failure::None:
        break;
    }
    return uiText(QT_TRANSLATE_NOOP("ZolteUI", "图片处理失败，请重新选择"));
}

const QStringList& aiModes() {
    static const QStringList modes{QStringLiteral("subject_replacement"), QStringLiteral("virtual_tryon"),
                                   QStringLiteral("background_replacement"),
                                   QStringLiteral("style_transfer")};
    return modes;
}

} // namespace

// The picture is taken in beside the GUI thread; meanwhile the status line says so, and the slots, the
// mode and a start wait for it as they wait for a reference upload. Another choice replaces it.
void AppController::chooseReference(int slot) {
    // Unlike the other actions this one does not test m_pictures->underWay(), which is what lets a
    // second choice replace the first.
    if (m_referencePreparing || m_switchInFlight || !isSlot(slot))
        return;
    setState(QStringLiteral("nativeDialogOpen"), true);
    const QString path =
        m_openFileName(uiText(QT_TRANSLATE_NOOP("ZolteUI", "选择参考图片")), QString(),
                       uiText(QT_TRANSLATE_NOOP("ZolteUI", "图片 (*.png *.jpg *.jpeg *.webp)")));
    setState(QStringLiteral("nativeDialogOpen"), false);
    if (path.isEmpty())
        return; // cancelled
    // Read after the dialog has returned, so the choice records the session as it stands when the
    // work starts, not when the dialog opened.
    const bool running =
        m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running") && !m_stopLatch;
    // A session of -1 marks a choice made outside a running session; it stands whatever the live
    // state is later and starts nothing.
    const PictureChoice choice{slot, m_accountGeneration, m_referenceCache.accountFolder(),
                               running ? m_startGeneration : -1};
    // Kept beside the choice so that dropPictureChoice can tell a session's picture from one
    // chosen outside it.
    m_pictureSession = choice.session;
    setStatus(uiText(kTakingIn));
    m_pictures->start(path,
                      [this, choice](const PreparedPicture& picture) { takeInPicture(choice, picture); });
}

void AppController::takeInPicture(const PictureChoice& choice, const PreparedPicture& picture) {
    // A choice that no longer stands ends silently: no file is written and the status line is left
    // alone.
    if (!pictureChoiceStands(choice))
        return;
    if (picture.failure != reference_image::Failure::None) {
        setStatus(failureText(picture.failure));
        return;
    }
    // The file comes before memory, so a failed write leaves the slot's old picture in use and its
    // copy on the service untouched.
    if (!picture.storable ||
        !reference_slots::writeReferenceSlot(choice.accountFolder, choice.slot, picture.jpeg)) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "参考图保存失败，请检查本机存储空间后重试")));
        return;
    }
    if (m_state.value(QStringLiteral("status")).toString() == uiText(kTakingIn))
        setStatus(QString());
    replaceReference(choice.slot, picture.reference);
    setState(QStringLiteral("referenceIndex"), choice.slot);
    setState(QStringLiteral("referenceError"), QString());
    // pictureChoiceStands has just confirmed that this same session still runs; the slot and the
    // selection are already set when beginLive is called.
    if (choice.session >= 0)
        beginLive(true, {});
}

// The account it was chosen for is still signed in, the client is not quitting, and a picture chosen in
// a running session finds that session still running.
bool AppController::pictureChoiceStands(const PictureChoice& choice) const {
    if (m_quitRequested || choice.accountGeneration != m_accountGeneration ||
        choice.accountFolder != m_referenceCache.accountFolder())
        return false;
    // Comparing the generation catches a restart: a choice made under generation 4 is dropped once
    // m_startGeneration is 5, even though liveState reads "running" again.
    return choice.session < 0 ||
           (choice.session == m_startGeneration && !m_stopLatch &&
            m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running"));
}

// Cancels the picture being taken in. With `sessionOnly` a picture chosen outside a running
// session is kept, and with nothing under way the call changes nothing.
void AppController::dropPictureChoice(bool sessionOnly) {
    if (!m_pictures->underWay() || (sessionOnly && m_pictureSession < 0))
        return;
    m_pictures->cancel();
    if (m_state.value(QStringLiteral("status")).toString() == uiText(kTakingIn))
        setStatus(QString());
}

void AppController::replaceReference(int slot, const QString& reference) {
    // The new value must be in place before the old one is checked, because forgetUnusedReference
    // searches m_references. Were the old picture still in its slot, it would count as used and
    // its copy would never be forgotten.
    const QString old = std::exchange(m_references[slot], reference);
    forgetUnusedReference(old);
    publishReferences();
}

// The service's copy of an image goes once no slot holds that image any more.
void AppController::forgetUnusedReference(const QString& reference) {
    // The same picture may sit in several slots: with it in 0 and 2, replacing slot 0 keeps the
    // copy and replacing slot 2 as well lets it go. An empty slot has nothing to forget.
    if (!reference.isEmpty() && !m_references.contains(reference))
        m_referenceCache.forget(reference);
}

void AppController::publishReferences() {
    setState(QStringLiteral("references"), QVariantList(m_references.cbegin(), m_references.cend()));
}

void AppController::loadAccountReferences() {
    const reference_slots::Loaded loaded =
        reference_slots::loadReferenceSlots(m_referenceCache.accountFolder());
    // The list is replaced as a whole, not through replaceReference, so loading another account's
    // slots asks for no copy to be deleted.
    m_references = loaded.references;
    publishReferences();
    setState(QStringLiteral("referenceIndex"), loaded.selected);
}

void AppController::referenceAction(const ActionArgs& args) {
    if (m_switchInFlight || m_referencePreparing || m_pictures->underWay())
        return;
    const int index = args.integer(QStringLiteral("index"));
    if (!isSlot(index))
        return;
    setState(QStringLiteral("referenceIndex"), index);
    // The selection already holds for this run; a failed write costs only its being remembered, so
    // the action warns and carries on.
    if (!reference_slots::writeReferenceSelection(m_referenceCache.accountFolder(), index))
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "参考图选择未能保存，下次启动可能需要重新选择")));
    // Selecting an empty slot leaves an earlier reference error showing.
    if (!m_references.value(index).isEmpty())
        setState(QStringLiteral("referenceError"), QString());
    if (m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running"))
        beginLive(true, {});
}

void AppController::removeReferenceAction(const ActionArgs& args) {
    if (m_referencePreparing || m_pictures->underWay())
        return;
    const int index = args.integer(QStringLiteral("index"));
    if (!isSlot(index) || m_references.value(index).isEmpty())
        return;
    const int current = m_state.value(QStringLiteral("referenceIndex")).toInt();
    // Every state but "idle" counts as in use, including those before and after "running". The
    // other slots may still be emptied meanwhile.
    if (m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("idle") && current == index) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先停止 AI，再删除正在使用的参考图")));
        return;
    }
    // Starts as the current selection and is passed by address, so removeReferenceSlot can move it
    // when the removed slot was the selected one.
    int selected = current;
    if (!reference_slots::removeReferenceSlot(m_referenceCache.accountFolder(), index, &selected)) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "参考图删除未完成，请检查本机文件权限后重试")));
        return;
    }
    // Reached only once the slot's removal has succeeded; the empty text marks the slot as free.
    replaceReference(index, QString());
    setState(QStringLiteral("referenceIndex"), selected);
    setState(QStringLiteral("referenceError"), QString());
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "参考图已删除")));
}

void AppController::modeAction(const ActionArgs& args) {
    if (m_switchInFlight || m_referencePreparing || m_pictures->underWay() || m_stopLatch || m_quitRequested)
        return;
    const QString live = m_state.value(QStringLiteral("liveState")).toString();
    // In the states between these two the mode stays as it is.
    if (live != QLatin1String("idle") && live != QLatin1String("running"))
        return;
    const QString mode = args.text(QStringLiteral("mode"));
    if (!aiModes().contains(mode))
        return;
    setState(QStringLiteral("mode"), mode);
    // When idle, the new mode is only recorded in the state.
    if (live == QLatin1String("running"))
        beginLive(true, {});
}
