#pragma once

// The names by which the code asks CTextTable for its texts. A text is stored and looked up by its
// number, and scripts and plug-ins may ask for it by that number too, so a number never changes. A new
// text gets its name here and its words in built_in_texts.cpp, under the name.
namespace zorvane::texts {

// The program and its maker.
inline constexpr int kMakerName = 10000001;
inline constexpr int kVersionedProductName = 10000003;
inline constexpr int kProductName = 10010001;

// The main menu.
inline constexpr int kMenuPick = 10010002;
inline constexpr int kMenuOptions = 10010003;
inline constexpr int kMenuHelp = 10010004;
inline constexpr int kMenuEmpty = 10010005;
inline constexpr int kMenuInstall = 10010006;
inline constexpr int kMenuBackup = 10010007;
inline constexpr int kMenuAutoDownload = 10010008;
inline constexpr int kMenuBackground = 10010009;
inline constexpr int kMenuChangeBackground = 10010010;
inline constexpr int kMenuGraph = 10010011;
inline constexpr int kMenuUserRegions = 10010012;
inline constexpr int kMenuHelpTopics = 10010013;
inline constexpr int kMenuAbout = 10010014;
inline constexpr int kMenuVisitSite = 10010015;
inline constexpr int kMenuSendMail = 10010016;
inline constexpr int kMenuFaq = 10010019;

// The server's message window.
inline constexpr int kServerMessageTitle = 10010060;
inline constexpr int kServerMessageNoRepeat = 10010061;
inline constexpr int kServerMessageClose = 10010062;

// A lottery kind's tabs.
inline constexpr int kHistoryTab = 10010101;
inline constexpr int kDownloadingHistoryTab = 10010102;
inline constexpr int kRulesTab = 10010103;
inline constexpr int kSinglePeriodTab = 10010104;
inline constexpr int kMultiPeriodTab = 10010105;

// The pages' button bars.
inline constexpr int kHistoryHelpButton = 10010110;
inline constexpr int kHistoryImportButton = 10010111;
inline constexpr int kHistoryExportButton = 10010112;
inline constexpr int kHistoryReportButton = 10010113;
inline constexpr int kHistoryImportScriptButton = 10010114;
inline constexpr int kHistoryExportScriptButton = 10010115;
inline constexpr int kRuleAddButton = 10010121;
inline constexpr int kRuleDeleteButton = 10010122;
inline constexpr int kRuleEditButton = 10010123;
inline constexpr int kRuleSaveButton = 10010124;
inline constexpr int kRuleCancelButton = 10010125;
inline constexpr int kRuleReloadButton = 10010126;
inline constexpr int kRuleImportButton = 10010127;
inline constexpr int kRuleExportButton = 10010128;
inline constexpr int kSinglePickButton = 10010131;
inline constexpr int kSinglePastRunsButton = 10010132;
inline constexpr int kSingleTallyButton = 10010133;
inline constexpr int kSingleDeleteRunButton = 10010134;
inline constexpr int kSingleDeleteAllRunsButton = 10010135;
inline constexpr int kMultiPickButton = 10010141;
inline constexpr int kMultiPastRunsButton = 10010142;
inline constexpr int kMultiTallyButton = 10010143;
inline constexpr int kMultiDeleteRunButton = 10010144;
inline constexpr int kMultiDeleteAllRunsButton = 10010145;
inline constexpr int kPicksExportButton = 10010151;
inline constexpr int kPicksImportButton = 10010152;

// The navigator's tips, first of nine in the order of its buttons.
inline constexpr int kFirstNavigatorTip = 10010161;

// Column titles of the lottery's tables.
inline constexpr int kPeriodColumn = 10010201;
inline constexpr int kDrawTimeColumn = 10010202;
inline constexpr int kRuleClassColumn = 10010211;
inline constexpr int kRuleNameColumn = 10010212;
inline constexpr int kRuleStatisticsColumn = 10010213;
inline constexpr int kRuleRequirementsColumn = 10010214;
inline constexpr int kRuleItemColumn = 10010215;
inline constexpr int kRuleDescriptionColumn = 10010216;
inline constexpr int kNewRuleName = 10010218;
inline constexpr int kNewRuleDescription = 10010219;

// The rows of a pick run's details.
inline constexpr int kPicksHeaderRow = 10010221;
inline constexpr int kPicksAllTargetsSummaryRow = 10010222;
inline constexpr int kPicksTargetRow = 10010223;
inline constexpr int kPicksReferenceRow = 10010224;
inline constexpr int kPicksTargetSummaryRow = 10010225;
inline constexpr int kPicksPickRow = 10010226;
inline constexpr int kNoTarget = 10010230;
inline constexpr int kSingleRunTarget = 10010231;
inline constexpr int kSingleRunPickCount = 10010232;
inline constexpr int kSingleRunReferenceCount = 10010233;
inline constexpr int kSingleRunRule = 10010234;
inline constexpr int kSingleRunScheme = 10010235;
inline constexpr int kDetailTargetPeriod = 10010241;
inline constexpr int kDetailReferences = 10010242;
inline constexpr int kDetailPicks = 10010243;
inline constexpr int kDetailOrderedByHistory = 10010244;
inline constexpr int kDetailAllTargetsSummary = 10010245;
inline constexpr int kDetailTargetSummary = 10010246;
inline constexpr int kMultiRunLastTarget = 10010251;
inline constexpr int kMultiRunTargetCount = 10010252;
inline constexpr int kMultiRunPicksPerTarget = 10010253;
inline constexpr int kMultiRunReferencesPerTarget = 10010254;
inline constexpr int kMultiRunRule = 10010255;
inline constexpr int kMultiRunScheme = 10010256;

// Installing packages.
inline constexpr int kInstallTitle = 10010301;
inline constexpr int kInstalledFunctions = 10010302;
inline constexpr int kInstalledKinds = 10010303;
inline constexpr int kInstallFunction = 10010304;
inline constexpr int kInstallKind = 10010305;
inline constexpr int kFunctionCodeColumn = 10010306;
inline constexpr int kFunctionDescriptionColumn = 10010307;
inline constexpr int kKindCodeColumn = 10010308;
inline constexpr int kKindNameColumn = 10010309;
inline constexpr int kRestartForFunction = 10010311;
inline constexpr int kRestartForKind = 10010312;
inline constexpr int kPackageRefused = 10010313;
// "%s" is a line for each kind: its name, its code and the name of the kind that replaces it.
inline constexpr int kReplaceInstalledKinds = 10010314;
// "%s" is a line for each kind of the package whose code differs from an installed one's only in letter case.
inline constexpr int kKindCodeTaken = 10010315;
// "%s" is a line for each element of a package's kind that its parent's count leaves unread.
inline constexpr int kUnreadKindElements = 10010316;

// File choosers.
inline constexpr int kFunctionPackageFiles = 10010401;
inline constexpr int kAllFiles = 10010402;
inline constexpr int kOpenFileTitle = 10010403;
inline constexpr int kLotteryPackageFiles = 10010404;
inline constexpr int kInitialDataFiles = 10010405;
inline constexpr int kRuleFiles = 10010406;
inline constexpr int kSaveFileTitle = 10010407;
inline constexpr int kUserRegionFiles = 10010408;
inline constexpr int kHistoryScriptFiles = 10010409;
inline constexpr int kSchemeFiles = 10020406;

// Backups.
inline constexpr int kBackupTitle = 10010501;
inline constexpr int kBackupCreate = 10010502;
inline constexpr int kBackupRestore = 10010503;
inline constexpr int kBackupDelete = 10010504;
inline constexpr int kBackupInitialise = 10010505;
inline constexpr int kBackupClose = 10010506;
inline constexpr int kBackupTimeColumn = 10010507;
inline constexpr int kBackupNameColumn = 10010508;
inline constexpr int kBackupRestoredColumn = 10010509;
inline constexpr int kCannotCreateBackup = 10011622;
inline constexpr int kErrorTitle = 10011623;
inline constexpr int kCannotOpenBackup = 10011624;
inline constexpr int kBackupOfEarlierLayout = 10011629;
inline constexpr int kAskBeforeInitialising = 10010510;
inline constexpr int kInitialDataFileNotApplied = 10010511;
inline constexpr int kInitialDataFileEmptied = 10010512;
// How many records went in, and how many did not.
inline constexpr int kInitialDataFilePartlyApplied = 10010513;
// "%s" is the backup's time; "%d" the number of backups chosen.
inline constexpr int kAskBeforeRestoring = 10010515;
inline constexpr int kBackupRestoredFrom = 10010516;
inline constexpr int kAskBeforeDeletingBackups = 10010517;
// Shown in the title while the work runs, with how many records are done of how many.
inline constexpr int kBackupCreating = 10010518;
inline constexpr int kBackupRestoring = 10010519;

// Buttons that many dialogs share.
inline constexpr int kOk = 10010604;
inline constexpr int kCancel = 10010605;
inline constexpr int kClose = 10010812;

// User regions.
inline constexpr int kUserRegionsTitle = 10010601;
inline constexpr int kUserRegionsImport = 10010602;
inline constexpr int kUserRegionsExport = 10010603;
inline constexpr int kAddRegionSet = 10010611;
inline constexpr int kDeleteRegionSet = 10010612;
inline constexpr int kModifyRegionSet = 10010613;
inline constexpr int kAddRegion = 10010614;
inline constexpr int kDeleteRegion = 10010615;
inline constexpr int kModifyRegion = 10010616;
inline constexpr int kUserRegionsMoveUp = 10010617;
inline constexpr int kUserRegionsMoveDown = 10010618;
inline constexpr int kRegionSetEditorTitle = 10010621;
inline constexpr int kRegionCodeLabel = 10010622;
inline constexpr int kRegionNameLabel = 10010623;
inline constexpr int kRegionEditorTitle = 10010631;
inline constexpr int kRegionNumbersLabel = 10010632;
inline constexpr int kBadCodeCharacter = 10011616;
inline constexpr int kCodeStartsWithDigit = 10011617;
inline constexpr int kEmptyCode = 10011618;
inline constexpr int kCodeTaken = 10011619;
inline constexpr int kBlankInName = 10011620;
inline constexpr int kEmptyName = 10011621;

// Lines of the text trees.
inline constexpr int kTreeCode = 10010606;
inline constexpr int kTreeBallGroup = 10010607;
inline constexpr int kTreeRegionSet = 10010608;
inline constexpr int kTreeRegion = 10010609;
inline constexpr int kTreeRequiredGroup = 10011161;
inline constexpr int kTreeDistribution = 10011162;
inline constexpr int kTreeUnnamedSet = 10011163;
inline constexpr int kTreeUnnamedRegion = 10011164;
inline constexpr int kTreePosition = 10011165;
inline constexpr int kTreeScore = 10021171;
inline constexpr int kTreeTolerance = 10021172;
inline constexpr int kTreeTolerant = 10021173;
inline constexpr int kTreeNotTolerant = 10021174;
inline constexpr int kTreeExpression = 10021175;

// About.
inline constexpr int kAboutTitle = 10010701;

// Importing and exporting text.
inline constexpr int kImportDataTitle = 10010801;
inline constexpr int kImportDataHint = 10010802;
inline constexpr int kImportTextTooLong = 10010803;
inline constexpr int kExportDataTitle = 10010811;
inline constexpr int kExportPicksTitle = 10012101;
inline constexpr int kExportPicksClose = 10012102;
inline constexpr int kImportPicksTitle = 10012111;
inline constexpr int kImportPicksOk = 10012112;
inline constexpr int kImportPicksDescription = 10012113;
inline constexpr int kImportPicksDetails = 10012114;
inline constexpr int kMyPicks = 10012115;
inline constexpr int kImportPicksCancel = 10012116;

// Reports.
inline constexpr int kReportTitle = 10010901;
inline constexpr int kReportRun = 10010902;
inline constexpr int kReportHelp = 10010903;
// The first of nine parameter labels; the fourth and fifth are also the rule editor's, named below.
inline constexpr int kFirstReportLabel = 10010911;
inline constexpr int kMethodLabel = 10010914;  // kFirstReportLabel + 3 in the report dialog.
inline constexpr int kPassesLabel = 10010915;  // kFirstReportLabel + 4.
inline constexpr int kBasicReports = 10010921;
inline constexpr int kExtendedReports = 10010922;
inline constexpr int kDrawDistributionReport = 10010931;
inline constexpr int kFrequencyReport = 10010932;
inline constexpr int kSortedFrequencyReport = 10010933;
inline constexpr int kPositionFrequencyReport = 10010934;
inline constexpr int kSortedPositionFrequencyReport = 10010935;
inline constexpr int kDrawByPositionReport = 10010936;
inline constexpr int kFrequencyByPositionReport = 10010937;
inline constexpr int kSortedFrequencyByPositionReport = 10010938;
inline constexpr int kExtendedFrequencyReport = 10010939;
inline constexpr int kExtendedSortedFrequencyReport = 10010940;
inline constexpr int kExtendedPositionFrequencyReport = 10010941;
inline constexpr int kExtendedSortedPositionFrequencyReport = 10010942;
inline constexpr int kExtendedFrequencyByPositionReport = 10010943;
inline constexpr int kExtendedSortedFrequencyByPositionReport = 10010944;
inline constexpr int kAllPeriods = 10011001;
inline constexpr int kHighestCountMethod = 10011002;
inline constexpr int kReportPeriodColumn = 10011003;
inline constexpr int kReportReferenceCount = 10011004;
inline constexpr int kReportMethod = 10011005;
inline constexpr int kReportPasses = 10011006;
// Shown after a report's title while it counts, with how many rows are counted of how many.
inline constexpr int kReportCounting = 10011007;

// The rule editor.
inline constexpr int kRuleEditorTitle = 10011101;
inline constexpr int kNameNode = 10011102;
inline constexpr int kDescriptionNode = 10011103;
inline constexpr int kTypeNode = 10011104;
inline constexpr int kStatisticsNode = 10011105;
inline constexpr int kRequirementsNode = 10011106;
inline constexpr int kBallGroupNode = 10011107;
inline constexpr int kStageNode = 10011108;
inline constexpr int kStepNode = 10011109;
inline constexpr int kAddStage = 10011111;
inline constexpr int kDeleteStage = 10011112;
inline constexpr int kGroupPickCount = 10011113;
inline constexpr int kAddStep = 10011114;
inline constexpr int kDeleteStep = 10011115;
inline constexpr int kRuleMoveUp = 10011116;
inline constexpr int kRuleMoveDown = 10011117;
inline constexpr int kNameTitle = 10011120;
inline constexpr int kNameHeading = 10011121;
inline constexpr int kDescriptionTitle = 10011122;
inline constexpr int kTypeTitle = 10011123;
inline constexpr int kTypeHeading = 10011124;
inline constexpr int kFirstRuleClass = 10011125;         // The first of the three classes.
inline constexpr int kFirstRuleClassMeaning = 10011128;  // And of their meanings.
inline constexpr int kStatisticsTitle = 10011141;
inline constexpr int kStatisticsHeading = 10011142;
inline constexpr int kMethodItem = 10011143;
inline constexpr int kPassesItem = 10011144;
inline constexpr int kMethodMeaning = 10011145;
inline constexpr int kPassesMeaning = 10011146;
inline constexpr int kRequirementsTitle = 10011150;
inline constexpr int kRequirementModify = 10011152;
inline constexpr int kRequirementDelete = 10011153;
inline constexpr int kRequirementAdd = 10011154;
inline constexpr int kRuleViewEncoding = 10011155;
inline constexpr int kEncodingTitle = 10011156;
inline constexpr int kModifyRequirementTitle = 10011171;
inline constexpr int kRequirementGroupLabel = 10011172;
inline constexpr int kRequirementRegionSetLabel = 10011173;
inline constexpr int kRequirementAddRegion = 10011174;
inline constexpr int kRequirementDeleteRegion = 10011175;
inline constexpr int kRequirementCountLabel = 10011176;
inline constexpr int kRequirementModifyButton = 10011177;
inline constexpr int kRequirementClose = 10011178;
inline constexpr int kRequirementCustom = 10011179;
inline constexpr int kAddRequirementTitle = 10011181;
inline constexpr int kRequirementAddButton = 10011187;
inline constexpr int kOverviewBallGroup = 10011201;
inline constexpr int kOverviewStages = 10011202;
inline constexpr int kOverviewCombination = 10011203;
inline constexpr int kStageTitle = 10011204;
inline constexpr int kStepTitle = 10011205;

// A pick step's page and its dialogs.
inline constexpr int kStepRequirementHeading = 10011211;
inline constexpr int kStepSortHeading = 10011212;
inline constexpr int kStepTakeHeading = 10011213;
inline constexpr int kStepAdjustHeading = 10011214;
inline constexpr int kStepSourceHeading = 10011215;
inline constexpr int kStepRegionHeading = 10011216;
inline constexpr int kStepRepeatHeading = 10011217;
inline constexpr int kStepModify = 10011221;
inline constexpr int kStepDelete = 10011222;
inline constexpr int kStepAdd = 10011223;
inline constexpr int kRequirementsOn = 10011301;
inline constexpr int kRequirementsOff = 10011302;
inline constexpr int kSortNatural = 10011303;
inline constexpr int kSortRandom = 10011304;
inline constexpr int kSortByAllBalls = 10011305;
inline constexpr int kSortByOneBall = 10011306;
inline constexpr int kTakeForward = 10011308;
inline constexpr int kTakeBackward = 10011309;
inline constexpr int kTakeRandom = 10011310;
inline constexpr int kAdjustRaise = 10011311;
inline constexpr int kAdjustLower = 10011312;
inline constexpr int kStepSourceTip = 10011315;
inline constexpr int kStepFilterTip = 10011316;
inline constexpr int kStepPickTip = 10011317;
inline constexpr int kStepAdjustTip = 10011318;
inline constexpr int kStepRepeatTip = 10011319;
inline constexpr int kValuePickTitle = 10011321;
inline constexpr int kValueChosen = 10011322;
inline constexpr int kValueAvailable = 10011323;
inline constexpr int kValueListTitle = 10011331;
inline constexpr int kBallSourceTitle = 10011341;
inline constexpr int kBallSourceCustom = 10011345;
inline constexpr int kPreferredBallsTitle = 10011351;
inline constexpr int kForcedSource = 10011355;

// Picking and tallying; the pick dialogs hold nine texts each from their title on.
inline constexpr int kPicking = 10011360;
inline constexpr int kRulePickTitle = 10011361;
inline constexpr int kRuleMultiPickTitle = 10011371;
inline constexpr int kSchemePickTitle = 10021361;
inline constexpr int kSchemeMultiPickTitle = 10021371;
inline constexpr int kPastRunsTitle = 10011381;
inline constexpr int kTallying = 10011390;
inline constexpr int kPickSearchFailed = 10011395;
inline constexpr int kPickChooserFailed = 10011396;
// Why a pick run ended with fewer picks than asked for, or with none, where nothing else told the user.
inline constexpr int kPickIncomplete = 10011397;
inline constexpr int kPickChooserError = 10011398;
inline constexpr int kPickNothing = 10011399;
// A kind whose ball groups cannot be counted, so that no run can start.
inline constexpr int kPickUncountable = 10011391;
// A run that kept picks which a strict filter item refused; "%d" is how many.
inline constexpr int kPicksFailingFilters = 10011392;

// Messages.
inline constexpr int kPickPending = 10011601;
inline constexpr int kTallyPending = 10011602;
inline constexpr int kDeleteWhilePicking = 10011603;
inline constexpr int kTryLater = 10011604;
inline constexpr int kDeleteWhileTallying = 10011605;
inline constexpr int kCheckConfiguration = 10011606;
// What is wrong with the configuration file: "%s" the file and why, one of the texts after it or
// kFileNoReadRights.
inline constexpr int kConfigFault = 10011780;
inline constexpr int kConfigIsAFolder = 10011781;
// "%s" is the system's word.
inline constexpr int kConfigNotRead = 10011782;
inline constexpr int kConfigEmpty = 10011783;
// "%d" is the most that it may hold, in MiB.
inline constexpr int kConfigTooLarge = 10011784;
// "%d" the line and the character in it.
inline constexpr int kConfigCutShort = 10011785;
inline constexpr int kConfigUnparsed = 10011786;
inline constexpr int kConfigNotOurs = 10011787;
// A configuration whose list of lottery kinds cannot be used: "%d" is the place of the entry at fault in
// the list, and "%s" the name of an element that stands there in place of a kind.
inline constexpr int kConfigNoKinds = 10011801;
inline constexpr int kConfigKindWithoutCode = 10011802;
inline constexpr int kConfigKindWithoutName = 10011803;
inline constexpr int kConfigNotAKind = 10011804;
// A kind's region that lists a ball its group lacks: the names of the group, the region set and the region,
// then the ball.
inline constexpr int kKindRegionForeignBall = 10011788;
// "%d" is how many compound picks an export of picks left out, "%s" the first of them.
inline constexpr int kCompoundPicksNotExported = 10011789;
// The "%s" of a line's fault for a ball there too often: its column, then the column that has it first.
inline constexpr int kBallRepeated = 10011800;
// The summary of bets that hold compound picks, in place of their prize counts: "%d" is how many there are.
inline constexpr int kGroupedPicksUntallied = 10011830;
// A pick run, a tally or a pick import refused because the history grid leaves draws out (a filter, or a
// load that failed part-way) and the database could not be read in its place.
inline constexpr int kHistoryDrawsUnread = 10011831;
// Put after the window's title while its close asks or saves and another start of the program waits for it.
inline constexpr int kStartWaitsOnClose = 10011860;
// A server that takes no more connections now, in all or for this user.
inline constexpr int kServerTooManyConnections = 10011880;
// A page's message strip while its rows are loaded: before the first row comes, then with how many came.
inline constexpr int kReadingRows = 10011920;
inline constexpr int kLoadingRows = 10011921;
// A kind of the configuration that the menu leaves out, as the installer would refuse it: its place in the
// list, its name and its code; a line with the cause follows.
inline constexpr int kConfigKindRefused = 10011960;
// The causes: the code; the group's name, how many it draws and picks, its balls and how many they give.
inline constexpr int kKindCodeUnsafe = 10011961;
inline constexpr int kKindGroupOverfull = 10011962;
inline constexpr int kKindBallGroupsUnbuilt = 10011963;
inline constexpr int kKindPrizesUnread = 10011964;
inline constexpr int kKindTablesUnlaid = 10011965;
inline constexpr int kDataAccessFailed = 10011607;
inline constexpr int kUnreadableRows = 10011697;
// A save that found a row changed or deleted by another program since it was read.
inline constexpr int kRowChangedElsewhere = 10011680;
// A server store that cannot be used, by what its driver said.
inline constexpr int kServerLoginRefused = 10011681;
inline constexpr int kServerNoSuchDatabase = 10011682;
inline constexpr int kServerNoSuchDriver = 10011683;
inline constexpr int kServerNoAnswer = 10011684;
inline constexpr int kServerDatabaseNotAllowed = 10011741;
inline constexpr int kServerReadOnly = 10011742;
inline constexpr int kServerFull = 10011743;
inline constexpr int kServerNoTransactions = 10011751;
inline constexpr int kServerTableNotAllowed = 10011753;
// "%d": how many changes were to be saved, how many of them were, how many wait in the grid.
inline constexpr int kServerFullPartSaved = 10011754;
// "%s" lists the tables, each with its storage engine and the statement that mends it, a line each.
inline constexpr int kServerTablesWithoutTransactions = 10011752;
// A command that the disk refused for want of room: "%s" is the folder of the file that found it full.
inline constexpr int kDiskFullChangesKept = 10011660;
inline constexpr int kDiskFullNoBackup = 10011661;
inline constexpr int kDiskFullNotRestored = 10011662;
inline constexpr int kDiskFullNotInitialised = 10011663;
// A file that the system would not let the program write: "%s" the file, then why, one of the three after it
// or kRootOnReadOnlyDisk.
inline constexpr int kFileNotWritten = 10011667;
inline constexpr int kFileNoWriteRights = 10011668;
inline constexpr int kFileNotChangeable = 10011669;
// A file that the system would not let the program read: "%s" the file, then kFileNoReadRights.
inline constexpr int kFileNotRead = 10011770;
inline constexpr int kFileNoReadRights = 10011771;
// "%s" the index of the backups that cannot be read, or the backup file that holds no whole backup.
inline constexpr int kBackupIndexUnreadable = 10011772;
inline constexpr int kBackupFileDamaged = 10011773;
// A pick run that the disk cut short: "%s" the folder; then the run that was kept, "%s" its name and "%d"
// the picks that it holds.
inline constexpr int kDiskFullRunCut = 10011774;
inline constexpr int kRunKeptWithPicks = 10011775;
// A pick run refused before its first row went in, so that no run is left.
inline constexpr int kRunNotKept = 10011980;
// Put after the window's title while a kind's data are opened, before its pages are there.
inline constexpr int kOpeningKindData = 10011990;
// An import of picks or an export to a file that the disk refused: "%s" the folder.
inline constexpr int kDiskFullPicksNotImported = 10011776;
inline constexpr int kDiskFullNotExported = 10011777;
inline constexpr int kExportIncomplete = 10011778;
// A history script whose draws the disk refused for want of room: "%s" the folder.
inline constexpr int kDiskFullScriptNotImported = 10011900;
// A history script's line that was left out, "%d" its number and how many were, or that ended its reading,
// "%d" its number and "%s" the column at fault.
inline constexpr int kScriptPeriodHeld = 10011664;
inline constexpr int kScriptBadDraw = 10011665;
inline constexpr int kScriptUnreadable = 10011666;
inline constexpr int kNoRules = 10011608;
inline constexpr int kNoRuleChosen = 10011609;
inline constexpr int kInvalidTarget = 10011610;
inline constexpr int kBadImportFile = 10011611;
// A rule or scheme file larger than an import reads: "%d" is the most it reads, in MiB.
inline constexpr int kImportFileTooLarge = 10011760;
// A rule or scheme file that an import could not read: "%s" is kFileNotRead of it.
inline constexpr int kImportFailed = 10011805;
inline constexpr int kLineTooManyFields = 10011612;
inline constexpr int kLineBadField = 10011613;
// A pasted or read line that is no draw: "%d" its number, "%s" the column at fault.
inline constexpr int kLineBadDraw = 10011761;
// The "%s" of those for a ball that is no number of its group: the column, then its lowest and highest ball.
inline constexpr int kBallOutOfRange = 10011762;
inline constexpr int kLineTooFewFields = 10011614;
inline constexpr int kImportIncomplete = 10011615;
// What the message strip says while an import of draws runs: "%d" how many in a hundred of it are read.
inline constexpr int kImportingDraws = 10011635;
inline constexpr int kDataHeldByAnother = 10011625;
// "%s" is the name of the file in the folder Data.
inline constexpr int kKindDataSetAside = 10011628;
inline constexpr int kSaveChangesQuestion = 10011626;
inline constexpr int kHelpNotOpened = 10011627;
// "%s" is the web or mail address.
inline constexpr int kAddressNotOpened = 10011670;
// Commands that find nothing to act on.
inline constexpr int kNoDrawsToExport = 10011671;
inline constexpr int kNoPastRuns = 10011672;
inline constexpr int kNoDrawForTally = 10011673;
inline constexpr int kNoRunShown = 10011674;
// What to install when no program opens a page or a mail address; it follows the help's or address's text.
inline constexpr int kNoProgramForPages = 10011675;
inline constexpr int kNoProgramForMail = 10011676;
// "%s" is the report's name.
inline constexpr int kReportNotFilled = 10011685;
inline constexpr int kLinePeriodHeld = 10011630;
inline constexpr int kLinesAlreadyHeld = 10011631;
// A row of the history that a save refuses: "%d" its number in the grid, and "%s" the column at fault.
inline constexpr int kRowBadDraw = 10011632;
inline constexpr int kRowPeriodHeld = 10011633;
// "%s" is the period.
inline constexpr int kNoPeriodAfterLargest = 10011634;
// A cell's text that its editor would have to turn into another value: "%s" the column, then its lowest and
// highest number, or its form, or its shortest and longest length, then what was typed or its length.
inline constexpr int kCellNumberRefused = 10011686;
inline constexpr int kCellMomentRefused = 10011687;
inline constexpr int kCellTextRefused = 10011688;
// What 确定 in the user's region settings leaves out: "%s" the sets without regions and the regions without
// numbers, one a line.
inline constexpr int kUnkeptRegionsQuestion = 10011689;
// Asked before closing the window or switching the kind stops a pick run that is still going.
inline constexpr int kCloseStopsPick = 10011690;
inline constexpr int kSwitchStopsPick = 10011691;
// The first time that an edit box leaves out characters which the program cannot store.
inline constexpr int kCharactersNotKept = 10011692;
// Asked by a start whose data another copy holds without answering or ending.
inline constexpr int kRootHeldNoAnswer = 10011693;
// What the message strip says while a save runs: "%d" the number of changes, and how many are written.
inline constexpr int kCheckingChanges = 10011640;
inline constexpr int kSavingChanges = 10011641;
// While the rows of an export are written: "%d" how many are, of how many.
inline constexpr int kExportingDraws = 10011642;
// An installation root that cannot be used: "%s" the folder, and why, one of the six texts after it.
inline constexpr int kRootNotMade = 10011643;
// "%s" is where the link leads.
inline constexpr int kRootIsDanglingLink = 10011644;
inline constexpr int kRootIsAFile = 10011645;
// "%s" is the folder that refused to be written.
inline constexpr int kRootNoWriteRights = 10011646;
inline constexpr int kRootOnReadOnlyDisk = 10011647;
inline constexpr int kRootOnFullDisk = 10011648;
inline constexpr int kRootPathBroken = 10011649;
// Rules that a pick run cannot use: where the fault lies, and what the user is told about it.
inline constexpr int kRuleFaultStep = 10011650;
inline constexpr int kRuleFaultUnread = 10011651;
inline constexpr int kUnusableRuleQuestion = 10011652;
inline constexpr int kUnusableRulesImported = 10011653;
inline constexpr int kRulesLeftOut = 10011654;
inline constexpr int kBadOrderMode = 10011655;
inline constexpr int kUnusableRuleSaveQuestion = 10011656;
inline constexpr int kUnusableRulesSaveQuestion = 10011657;
inline constexpr int kSchemesLeftOut = 10021654;
inline constexpr int kNoSchemes = 10021608;
inline constexpr int kNoSchemeChosen = 10021609;

// Titles of the built-in functions.
inline constexpr int kFunGetOneNumberTitle = 10013001;
inline constexpr int kFunGetAllNumberTitle = 10013002;
inline constexpr int kFunGetSomeNumberTitle = 10013003;
inline constexpr int kFunPickOneNumberTitle = 10013004;
inline constexpr int kFunPickSomeNumberTitle = 10013005;
inline constexpr int kFunAskAllNumberTitle = 10013006;
inline constexpr int kFunCheckCountTitle = 10013007;
inline constexpr int kFunCheckCountInTitle = 10013008;
inline constexpr int kFunAddCollectionTitle = 10013009;
inline constexpr int kFunSubCollectionTitle = 10013010;
inline constexpr int kFunMulCollectionTitle = 10013011;
inline constexpr int kFunHistoryGetOneNumberTitle = 10013012;
inline constexpr int kFunHistoryGetAllNumberTitle = 10013013;
inline constexpr int kFunHistoryGetSomeNumberTitle = 10013014;
inline constexpr int kFunGetNumberStatisticTitle = 10013015;
inline constexpr int kFunTargetGetOneNumberTitle = 10013016;
inline constexpr int kFunTargetGetAllNumberTitle = 10013017;
inline constexpr int kFunTargetGetSomeNumberTitle = 10013018;
inline constexpr int kFunTargetChooseGetOneNumberTitle = 10013019;
inline constexpr int kFunTargetChooseGetAllNumberTitle = 10013020;
inline constexpr int kFunTargetChooseGetSomeNumberTitle = 10013021;
inline constexpr int kFunNumberSourceAddOnStatisticTitle = 10014001;
inline constexpr int kFunNumberSourceAddOneNumberTitle = 10014002;
inline constexpr int kFunNumberSourceAddOnSomeNumberTitle = 10014003;
inline constexpr int kFunNumberSourceAddSomeNumberTitle = 10014004;
inline constexpr int kFunNumberSourceKillOnStatisticTitle = 10014005;
inline constexpr int kFunNumberSourceKillOneNumberTitle = 10014006;
inline constexpr int kFunNumberSourceKillOnSomeNumberTitle = 10014007;
inline constexpr int kFunNumberSourceKillSomeNumberTitle = 10014008;

// Schemes.
inline constexpr int kSchemeNameColumn = 10020212;
inline constexpr int kSchemeSourceColumn = 10020215;
inline constexpr int kSchemeDescriptionColumn = 10020216;
inline constexpr int kFiltersColumn = 10020217;
inline constexpr int kNewSchemeName = 10020218;
inline constexpr int kNewSchemeDescription = 10020219;
inline constexpr int kSchemeEditorTitle = 10021101;
inline constexpr int kFiltersNode = 10021106;
inline constexpr int kFiltersTitle = 10021150;
inline constexpr int kFilterModify = 10021152;
inline constexpr int kFilterDelete = 10021153;
inline constexpr int kFilterAdd = 10021154;
inline constexpr int kFilterViewEncoding = 10021155;
// Each range's heading is followed by the captions of its two ends.
inline constexpr int kFilterScoreRange = 10021161;
inline constexpr int kToleratedCountRange = 10021164;
inline constexpr int kToleratedScoreRange = 10021167;

// The expression keypad.
inline constexpr int kKeypadSourceTitle = 10021180;
inline constexpr int kKeypadFilterTitle = 10021181;
inline constexpr int kKeypadTolerant = 10021182;
inline constexpr int kKeypadScore = 10021183;
inline constexpr int kKeypadCheck = 10021184;
inline constexpr int kKeypadOk = 10021185;
inline constexpr int kKeypadCancel = 10021186;
inline constexpr int kKeypadFunction = 10021187;
inline constexpr int kKeypadGroup = 10021188;
inline constexpr int kKeypadRegion = 10021189;
inline constexpr int kKeypadTrue = 10021190;
inline constexpr int kKeypadFalse = 10021191;
inline constexpr int kKeypadNot = 10021192;
inline constexpr int kKeypadAnd = 10021193;
inline constexpr int kKeypadOr = 10021194;
inline constexpr int kKeypadIn = 10021195;
inline constexpr int kKeypadSpace = 10021196;
inline constexpr int kKeypadBackspace = 10021197;
inline constexpr int kKeypadNull = 10021198;
inline constexpr int kFilterWrong = 10021201;
inline constexpr int kFilterCorrect = 10021202;
inline constexpr int kSourceFilterWrong = 10021203;
inline constexpr int kSourceFilterCorrect = 10021204;
inline constexpr int kKeypadSourceFunction = 10021205;
// Where a filter or source filter stops being one: "%d" the character, counted from 1, "%s" what stands there
// (kFaultAtEnd at the end), and "%s" what was wanted, one of the texts after them, which are formatted too.
inline constexpr int kFaultAt = 10021270;
inline constexpr int kFaultAtEnd = 10021271;
inline constexpr int kWantedOperand = 10021272;
inline constexpr int kWantedOperator = 10021273;
inline constexpr int kWantedCloseParenthesis = 10021274;
inline constexpr int kWantedCloseSet = 10021275;
inline constexpr int kWantedCloseQuote = 10021276;
inline constexpr int kWantedCall = 10021277;
// "%s" the name.
inline constexpr int kWantedKnownFunction = 10021278;
inline constexpr int kWantedOpenArguments = 10021279;
inline constexpr int kWantedNextArgument = 10021280;
inline constexpr int kWantedFittingTypes = 10021281;
inline constexpr int kWantedShallowerNesting = 10021282;
inline constexpr int kWantedEnd = 10021283;

// Choosing a function, a ball group or a region.
inline constexpr int kFunctionBrowserTitle = 10021211;
inline constexpr int kFunctionBrowserOk = 10021212;
inline constexpr int kFunctionBrowserCancel = 10021213;
inline constexpr int kFiltersCommon = 10021221;
inline constexpr int kFiltersOfPicks = 10021222;
inline constexpr int kFiltersOfHistory = 10021223;
inline constexpr int kFiltersOfPicksAndHistory = 10021224;
inline constexpr int kFixingCommon = 10021225;
inline constexpr int kFixingOfPicks = 10021226;
inline constexpr int kFixingOfHistory = 10021227;
inline constexpr int kFixingOfPicksAndHistory = 10021228;
inline constexpr int kKillingCommon = 10021229;
inline constexpr int kKillingOfPicks = 10021230;
inline constexpr int kKillingOfHistory = 10021231;
inline constexpr int kKillingOfPicksAndHistory = 10021232;
inline constexpr int kGroupChooserTitle = 10021241;
inline constexpr int kGroupChooserOk = 10021242;
inline constexpr int kGroupChooserCancel = 10021243;
inline constexpr int kRegionChooserTitle = 10021250;
inline constexpr int kRegionChooserGroup = 10021251;
inline constexpr int kRegionChooserSet = 10021252;
inline constexpr int kRegionChooserRegion = 10021253;
inline constexpr int kRegionChooserOk = 10021254;
inline constexpr int kRegionChooserCancel = 10021255;
inline constexpr int kRegionChooserCustom = 10021256;

// Source filters and number sources.
inline constexpr int kSourceFiltersTitle = 10021350;
inline constexpr int kSourceFiltersModify = 10021352;
inline constexpr int kSourceFiltersDelete = 10021353;
inline constexpr int kSourceFiltersAdd = 10021354;
inline constexpr int kSourceFiltersMoveUp = 10021355;
inline constexpr int kSourceFiltersMoveDown = 10021356;
inline constexpr int kSourceFiltersOk = 10021357;
inline constexpr int kSourceFiltersCancel = 10021358;
inline constexpr int kSourcesTitle = 10021400;
inline constexpr int kRepeatLimitsHeading = 10021401;
inline constexpr int kSourcesHeading = 10021402;
inline constexpr int kSetFixed = 10021403;
inline constexpr int kSetActive = 10021404;
inline constexpr int kSourceModify = 10021405;
inline constexpr int kSourceDelete = 10021406;
inline constexpr int kSourceViewEncoding = 10021407;
inline constexpr int kRepeatLimitTitle = 10021410;
inline constexpr int kRepeatLimitLabel = 10021411;
inline constexpr int kRepeatLimitOk = 10021412;
inline constexpr int kRepeatLimitCancel = 10021413;
inline constexpr int kSourceWeightTitle = 10021420;
inline constexpr int kSourceWeight = 10021421;
inline constexpr int kSourceWeightStep = 10021422;
inline constexpr int kSourceWeightOk = 10021423;
inline constexpr int kSourceWeightCancel = 10021424;

}  // namespace zorvane::texts
