# The QML module "Zolte": the interface, compiled into the static library zolte_client_qml together with
# its images. Included from client/CMakeLists.txt so the module's folder is client/ and its files are
# listed as "qml/<File>.qml" in the module's qmldir. Qt 6.4 has no loadFromModule: the program loads
# the root component by module and type name from a one-line document ("import Zolte" and "Main {}").

set(ZOLTE_WEBSITE_URL "https://localhost/" CACHE STRING "Home page of the product website (https)")
if(NOT ZOLTE_WEBSITE_URL MATCHES "^https://[^/?#@\"]+/[^?#\"]*$")
  message(FATAL_ERROR "ZOLTE_WEBSITE_URL (${ZOLTE_WEBSITE_URL}) must be an https address without query or fragment")
endif()
configure_file(qml/website.js.in ${CMAKE_CURRENT_BINARY_DIR}/generated/qml/website.js @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/generated/qml/website.js
                            PROPERTIES QT_RESOURCE_ALIAS qml/website.js)

set(zolte_qml_public
    qml/Main.qml qml/Tokens.qml qml/ActionButton.qml qml/Field.qml qml/Card.qml qml/Caption.qml
    qml/Heading.qml qml/Choice.qml qml/ApiRouteChoice.qml qml/WindowButton.qml qml/NoticeTicker.qml
    qml/GuideOverlay.qml
    # Placeholders of the pages and dialogs until their own issues replace them.
    qml/LoginPage.qml qml/SettingsPage.qml qml/Dialogs.qml qml/LivePage.qml
    # Billing: the top-up page and the history list it embeds.
    qml/BillingPage.qml qml/HistoryPage.qml
    # Support and feedback: the flyout of the main window and what the dialogs and pages embed.
    qml/SupportFlyout.qml qml/SupportIcon.qml qml/ChannelIcon.qml qml/ContactPanel.qml qml/SupportPanel.qml
    qml/FeedbackPanel.qml qml/FeedbackBadge.qml qml/PagedEditor.qml qml/PagedDocument.qml)
# Parts of the main window that live in files of their own; not types for the pages.
set(zolte_qml_internal
    qml/TitleBar.qml qml/NavigationSidebar.qml qml/AccountMenu.qml qml/UpdatePrompt.qml
    qml/LanguageNotice.qml qml/HelpCentre.qml qml/ResizeArea.qml qml/FeedbackToast.qml qml/KeptLoader.qml
    qml/SupportFlyoutEntry.qml qml/SupportContactCard.qml qml/SupportChannelRow.qml qml/FeedbackSteps.qml
    qml/FeedbackCompose.qml qml/FeedbackConfirm.qml qml/FeedbackSuccess.qml qml/FeedbackHistory.qml
    qml/FeedbackDetail.qml
    # The contents of the dialog hub.
    qml/NoticeCentre.qml qml/DocumentReader.qml qml/PaymentContent.qml qml/PaymentQrCard.qml
    qml/WalletPaymentContent.qml qml/WalletQrColumn.qml qml/WalletFigures.qml qml/PasswordChangeForm.qml
    qml/SessionList.qml qml/ButtonStrip.qml
    # The billing page's parts and the history list's rows and popups.
    qml/BillingHeader.qml qml/BillingBalanceBar.qml qml/BillingToolTip.qml qml/PackageCatalogue.qml
    qml/PackageCard.qml qml/PaymentChannelGrid.qml qml/OrderConfirmation.qml qml/HistoryPopup.qml
    qml/HistoryCloseConfirmation.qml qml/HistoryFilters.qml qml/HistoryCalendar.qml qml/HistoryOrderRow.qml
    qml/HistoryBillRow.qml)
set_source_files_properties(qml/Tokens.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
set_source_files_properties(${zolte_qml_internal} PROPERTIES QT_QML_INTERNAL_TYPE TRUE)
# Sign-in and settings: the two pages' parts, and the password field and check box the dialogs share.
set(zolte_qml_signin_settings_internal
    qml/LoginBrandPanel.qml qml/LoginTitle.qml qml/LoginForm.qml qml/LoginFooter.qml qml/LegalLinkButton.qml
    qml/RegistrationCodeGroup.qml qml/PasswordResetGroup.qml qml/OptionIndicator.qml qml/GoogleLoginOption.qml
    qml/GoogleSignInButton.qml qml/GoogleWaitingPanel.qml qml/GoogleTermsPanel.qml qml/SettingsButton.qml
    qml/SettingRow.qml qml/SettingsCameraSection.qml qml/SettingsVirtualCameraSection.qml
    qml/SettingsAccountSection.qml qml/SettingsAboutSection.qml)
set_source_files_properties(${zolte_qml_signin_settings_internal} PROPERTIES QT_QML_INTERNAL_TYPE TRUE)
list(APPEND zolte_qml_public qml/PasswordField.qml qml/LoginOption.qml qml/CameraNotice.qml)
# The live page's regions.
set(zolte_qml_live_internal
    qml/LiveHeader.qml qml/FloatingHint.qml qml/LiveVideoArea.qml qml/CameraControlsCard.qml qml/FittedButton.qml
    qml/ModeGrid.qml qml/ReferenceGrid.qml qml/ReferenceSlot.qml qml/ReferenceHints.qml
    qml/SessionBalanceOverview.qml qml/SessionStatsRow.qml qml/BalancePanel.qml qml/LiveStartButton.qml)
set_source_files_properties(${zolte_qml_live_internal} PROPERTIES QT_QML_INTERNAL_TYPE TRUE)
list(APPEND zolte_qml_internal ${zolte_qml_live_internal} qml/liveFigures.js)
list(APPEND zolte_qml_internal ${zolte_qml_signin_settings_internal} qml/googleButtonArtwork.js)

add_library(zolte_client_qml STATIC)
set_target_properties(zolte_client_qml PROPERTIES AUTOMOC ON)
add_library(Zolte::client_qml ALIAS zolte_client_qml)
qt_add_qml_module(zolte_client_qml
    URI Zolte
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Zolte
    NO_PLUGIN
    QML_FILES ${zolte_qml_public} ${zolte_qml_internal} qml/numbers.js qml/contacts.js qml/billing.js qml/clock.js
              ${CMAKE_CURRENT_BINARY_DIR}/generated/qml/website.js)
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
