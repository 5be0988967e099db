# The QML module "Zolte": the interface, compiled into the static library zolte_client_qml together with
# its images. Included from client/CMakeLists.txt so the module's folder is client/ and its files are
# listed as "qml/<folder>/<File>.qml" in the module's qmldir. Qt 6.4 has no loadFromModule: the program
# loads the root component by module and type name from a one-line document ("import Zolte" and "Main {}").

set(ZOLTE_WEBSITE_URL "https://localhost/" CACHE STRING "Home page of the product website (https)")
if(NOT ZOLTE_WEBSITE_URL MATCHES "^https://[^/?#@\"]+/[^?#\"]*$")
  message(FATAL_ERROR "ZOLTE_WEBSITE_URL (${ZOLTE_WEBSITE_URL}) must be an https address without query or fragment")
endif()
configure_file(qml/shell/website.js.in ${CMAKE_CURRENT_BINARY_DIR}/generated/qml/shell/website.js @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/generated/qml/shell/website.js
                            PROPERTIES QT_RESOURCE_ALIAS qml/shell/website.js)

# The files sit in folders by page and role: shell, controls, live, billing, support, signin, settings
# and dialogs. A file's implicit import is its own folder only, so a file using types of another folder
# imports that folder by relative path (import "../controls") and its scripts as "../controls/numbers.js".
# A folder import reads the folder's files, not the module's qmldir, so the module's files reach each
# other's internal types while importers of Zolte do not; "import Zolte" inside the module would lose
# them once the qmldir lists an internal type only as "internal" (Qt 6.4 also writes a versioned line).
set(zolte_qml_public
    # The window, the design tokens and the basic controls every page builds on.
    qml/shell/Main.qml qml/controls/Tokens.qml qml/controls/ActionButton.qml qml/controls/Field.qml
    qml/controls/Card.qml qml/controls/Caption.qml qml/controls/Heading.qml qml/controls/Choice.qml
    qml/controls/PasswordField.qml qml/shell/ApiRouteChoice.qml qml/shell/WindowButton.qml
    qml/shell/NoticeTicker.qml qml/shell/GuideOverlay.qml
    # The pages and the dialog hub.
    qml/signin/LoginPage.qml qml/settings/SettingsPage.qml qml/dialogs/Dialogs.qml qml/live/LivePage.qml
    # Billing: the top-up page and the history list it embeds.
    qml/billing/BillingPage.qml qml/billing/HistoryPage.qml
    # Support and feedback: the flyout of the main window and what the dialogs and pages embed.
    qml/support/SupportFlyout.qml qml/support/SupportIcon.qml qml/support/ChannelIcon.qml
    qml/support/ContactPanel.qml qml/support/SupportPanel.qml qml/support/FeedbackPanel.qml
    qml/support/FeedbackBadge.qml qml/support/PagedEditor.qml qml/support/PagedDocument.qml
    qml/signin/LoginOption.qml qml/live/CameraNotice.qml)
set_source_files_properties(qml/controls/Tokens.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
# The parts of the window, the pages and the dialogs that live in files of their own; not types for importers.
set(zolte_qml_internal
    # The main window's parts, and a button the window and the pages share.
    qml/shell/TitleBar.qml qml/shell/NavigationSidebar.qml qml/shell/AccountMenu.qml qml/shell/UpdatePrompt.qml
    qml/shell/LanguageNotice.qml qml/shell/HelpCentre.qml qml/shell/ResizeArea.qml
    qml/controls/FittedButton.qml qml/controls/KeptLoader.qml qml/controls/WholeLinesView.qml
    qml/controls/BlendedLine.qml qml/controls/CircleMark.qml qml/controls/FocusRing.qml
    # The live page's regions.
    qml/live/LiveHeader.qml qml/live/FloatingHint.qml qml/live/LiveVideoArea.qml qml/live/CameraControlsCard.qml
    qml/live/ModeGrid.qml qml/live/ReferenceGrid.qml qml/live/ReferenceSlot.qml qml/live/ReferenceHints.qml
    qml/live/SessionBalanceOverview.qml qml/live/SessionStatsRow.qml qml/live/BalancePanel.qml
    qml/live/LiveStartButton.qml
    # The billing page's parts and the history list's rows and popups.
    qml/billing/BillingHeader.qml qml/billing/BillingBalanceBar.qml qml/billing/BillingToolTip.qml
    qml/billing/PackageCatalogue.qml qml/billing/PackageCard.qml qml/billing/PaymentChannelGrid.qml
    qml/billing/OrderConfirmation.qml qml/billing/HistoryPopup.qml qml/billing/HistoryCloseConfirmation.qml
    qml/billing/HistoryFilters.qml qml/billing/HistoryCalendar.qml qml/billing/HistoryOrderRow.qml
    qml/billing/HistoryBillRow.qml
    qml/billing/StruckPrice.qml qml/billing/SummaryFigure.qml
    # The support flyout's parts, the feedback steps and the toast.
    qml/support/FeedbackToast.qml qml/support/SupportFlyoutEntry.qml qml/support/SupportContactCard.qml
    qml/support/SupportChannelRow.qml qml/support/FeedbackSteps.qml qml/support/FeedbackCompose.qml
    qml/support/FeedbackConfirm.qml qml/support/FeedbackSuccess.qml qml/support/FeedbackHistory.qml
    qml/support/FeedbackDetail.qml
    # The sign-in page's parts and its check box.
    qml/signin/LoginBrandPanel.qml qml/signin/LoginTitle.qml qml/signin/LoginForm.qml qml/signin/LoginFooter.qml
    qml/signin/LegalLinkButton.qml qml/signin/RegistrationCodeGroup.qml qml/signin/PasswordResetGroup.qml
    qml/signin/OptionIndicator.qml qml/signin/GoogleLoginOption.qml qml/signin/GoogleSignInButton.qml
    qml/signin/GoogleWaitingPanel.qml qml/signin/GoogleTermsPanel.qml
    # The settings page's sections.
    qml/settings/SettingsButton.qml qml/settings/SettingRow.qml qml/settings/SettingsCameraSection.qml
    qml/settings/SettingsVirtualCameraSection.qml qml/settings/SettingsAccountSection.qml
    qml/settings/SettingsAboutSection.qml
    # The contents of the dialog hub.
    qml/dialogs/NoticeCentre.qml qml/dialogs/DocumentReader.qml qml/dialogs/PaymentContent.qml
    qml/dialogs/PaymentQrCard.qml qml/dialogs/WalletPaymentContent.qml qml/dialogs/WalletQrColumn.qml
    qml/dialogs/WalletFigures.qml qml/dialogs/PasswordChangeForm.qml qml/dialogs/SessionList.qml
    qml/dialogs/ButtonStrip.qml)
set_source_files_properties(${zolte_qml_internal} PROPERTIES QT_QML_INTERNAL_TYPE TRUE)
# The scripts: shared ones beside the controls, the others in the folder that uses them.
set(zolte_qml_scripts
    qml/controls/numbers.js qml/controls/wholeLines.js qml/controls/layouts.js qml/controls/buttonKeys.js
    qml/live/liveFigures.js
    qml/billing/billing.js qml/billing/clock.js qml/support/contacts.js qml/signin/googleButtonArtwork.js
    ${CMAKE_CURRENT_BINARY_DIR}/generated/qml/shell/website.js)

add_library(zolte_client_qml STATIC)
set_target_properties(zolte_client_qml PROPERTIES AUTOMOC ON)
add_library(Zolte::client_qml ALIAS zolte_client_qml)
qt_add_qml_module(zolte_client_qml
    URI Zolte
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Zolte
    NO_PLUGIN
    QML_FILES ${zolte_qml_public} ${zolte_qml_internal} ${zolte_qml_scripts})
# The images the interface shows and the window icon, as ":/assets/<name>" (the icon is the product's
# one, shared with the launcher), and one icon per channel type as ":/assets/channels/<type>.svg".
set(zolte_channel_types alipay custom discord douyin email facebook instagram line phone qq skype telegram tiktok
    website wechat weibo whatsapp x youtube)
list(TRANSFORM zolte_channel_types PREPEND assets/channels/ OUTPUT_VARIABLE zolte_channel_icons)
list(TRANSFORM zolte_channel_icons APPEND .svg)
set_source_files_properties(${PROJECT_SOURCE_DIR}/setup/app/zolte.ico PROPERTIES QT_RESOURCE_ALIAS assets/zolte.ico)
qt_add_resources(zolte_client_qml zolte_client_assets PREFIX /
    FILES assets/zolte-ui.png assets/headset.svg assets/bell.svg assets/megaphone.svg assets/rocket.svg
          ${PROJECT_SOURCE_DIR}/setup/app/zolte.ico ${zolte_channel_icons})
target_link_libraries(zolte_client_qml PRIVATE Qt6::Quick)
# The G mark of the drawn Google sign-in button.
qt_add_resources(zolte_client_qml zolte_client_signin_assets PREFIX / FILES assets/google-g.png)
