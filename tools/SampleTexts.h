#pragma once

// The demo bank's question texts: traffic-rule questions of our own, sorted by
// chapter, and the facts that the drawn pictures ask about. Kept in UTF-8 here; the
// bank writer converts every text to code page 936 on the way into the bank.

namespace SampleTexts
{

// A multiple-choice question; the writer rotates the options per row, so the
// right letter varies across the bank.
struct Choice {
    int chapter; // 1 to 4
    const char *question;
    const char *options[4];
    int right; // index into options
};

// A true/false question.
struct Judgement {
    int chapter;
    const char *question;
    bool right; // true: "对", false: "错"
};

inline constexpr Choice kChoices[] = {
    // 1. 道路交通安全法律、法规和规章
    {1,
     "驾驶机动车在没有道路中心线的城市道路上，最高速度不得超过每小时多少公里？",
     {"30公里", "40公里", "50公里", "70公里"},
     0},
    {1, "饮酒后驾驶机动车的，处暂扣机动车驾驶证多长时间？", {"1个月", "3个月", "6个月", "12个月"}, 2},
    {1, "醉酒驾驶机动车被吊销驾驶证的，多少年内不得重新取得机动车驾驶证？", {"1年", "2年", "5年", "10年"}, 2},
    {1,
     "机动车驾驶人在一个记分周期内累积记分达到多少分的，公安机关交通管理部门扣留其驾驶证？",
     {"6分", "9分", "12分", "15分"},
     2},
    {1, "机动车驾驶证的记分周期为多长时间？", {"6个月", "12个月", "24个月", "36个月"}, 1},
    {1, "驾驶人初次申领机动车驾驶证后的实习期为多长时间？", {"6个月", "12个月", "18个月", "24个月"}, 1},
    {1, "机动车在高速公路上行驶，最高车速不得超过每小时多少公里？", {"100公里", "110公里", "120公里", "130公里"}, 2},
    {1,
     "同方向有2条车道的高速公路，左侧车道的最低车速为每小时多少公里？",
     {"60公里", "80公里", "90公里", "100公里"},
     3},
    {1,
     "驾驶机动车上道路行驶，应当随车携带哪种证件？",
     {"机动车登记证书", "机动车出厂合格证", "机动车行驶证", "购车发票"},
     2},
    {1,
     "造成交通事故后逃逸的驾驶人被吊销驾驶证后，多长时间内不得重新取得机动车驾驶证？",
     {"2年", "5年", "10年", "终生"},
     3},
    // 2. 交通信号
    {2, "交通信号灯由红灯、绿灯和哪种颜色的灯组成？", {"蓝灯", "黄灯", "白灯", "紫灯"}, 1},
    {2,
     "交通信号包括交通信号灯、交通标志、交通标线和什么？",
     {"交通警察的指挥", "路边的广告牌", "其他车辆的灯光", "行人的手势"},
     0},
    {2,
     "路口的黄灯持续闪烁时，表示什么？",
     {"禁止车辆通行", "车辆、行人通过时应当注意瞭望，确认安全后通过", "车辆可以加速通过", "车辆必须停车等待"},
     1},
    {2,
     "路口有交通警察现场指挥时，车辆应当按照什么通行？",
     {"交通信号灯", "交通标志", "交通警察的指挥", "道路标线"},
     2},
    {2, "禁令标志的颜色一般是什么？", {"白底、红圈、黑图案", "黄底、黑边、黑图案", "蓝底、白图案", "绿底、白图案"}, 0},
    {2, "警告标志的形状一般是什么？", {"圆形", "顶角朝上的等边三角形", "长方形", "八角形"}, 1},
    {2, "指示标志的颜色一般是什么？", {"白底、红圈、黑图案", "黄底、黑边、黑图案", "蓝底、白图案", "绿底、白图案"}, 2},
    {2, "停车让行标志是什么形状？", {"圆形", "三角形", "八角形", "正方形"}, 2},
    // 3. 安全行车、文明驾驶基础知识
    {3, "驾驶机动车在雾天行驶时，应当开启哪种灯？", {"远光灯", "雾灯", "倒车灯", "车内照明灯"}, 1},
    {3,
     "机动车在行驶中突然爆胎，驾驶人应当怎样做？",
     {"立即紧急制动", "紧握方向盘，松抬加速踏板，待车速降低后轻踩制动", "迅速向反方向猛打方向盘", "立即拉紧驻车制动器"},
     1},
    {3,
     "机动车在高速公路上发生故障无法移动时，警告标志应当设置在来车方向多少米以外？",
     {"50米", "100米", "150米", "200米"},
     2},
    {3,
     "机动车在普通道路上发生故障需要停车排除时，警告标志应当设置在车后多远处？",
     {"10米至20米", "20米至30米", "50米至100米", "150米以外"},
     2},
    {3,
     "驾驶机动车遇到校车停靠上下学生时，应当怎样做？",
     {"鸣喇叭催促", "从校车左侧快速超越", "停车等待", "加速通过"},
     2},
    {3, "夜间会车时，应当在距对向来车多少米以外改用近光灯？", {"50米", "100米", "150米", "200米"}, 2},
    {3, "连续驾驶机动车超过4小时，应当停车休息，休息时间不少于多少分钟？", {"5分钟", "10分钟", "15分钟", "20分钟"}, 3},
    // 4. 机动车驾驶操作相关基础知识
    {4, "驾驶机动车起步前，应当首先做什么？", {"鸣喇叭", "观察车辆周围的情况", "猛踩加速踏板", "开启远光灯"}, 1},
    {4, "燃油表的指针指向“E”时，表示什么？", {"油箱已满", "燃油即将耗尽", "发动机温度过高", "机油压力过低"}, 1},
    {4, "驾驶手动变速器的机动车起步时，应当挂入哪个挡位？", {"一挡", "三挡", "五挡", "倒挡"}, 0},
    {4,
     "驾驶机动车转弯时，应当怎样做？",
     {"提前开启转向灯，减速慢行", "加速转弯", "不开转向灯直接转弯", "开启远光灯转弯"},
     0},
    {4,
     "驾驶机动车在坡道上停车时，应当怎样做？",
     {"只踩住制动踏板", "拉紧驻车制动器", "挂空挡停放", "熄火后松开制动"},
     1},
    {4, "座椅上安全头枕的主要作用是什么？", {"供驾驶人休息", "发生追尾事故时保护颈部", "装饰车内", "调节座椅高度"}, 1},
};

inline constexpr Judgement kJudgements[] = {
    // 1. 道路交通安全法律、法规和规章
    {1, "驾驶机动车上道路行驶，驾驶人应当随身携带机动车驾驶证。", true},
    {1, "饮酒后只要不影响驾驶操作，可以短距离驾驶机动车。", false},
    {1, "实习期内的驾驶人可以单独驾驶机动车上高速公路行驶。", false},
    {1, "机动车驾驶证有效期满前90日内，驾驶人应当申请换证。", true},
    {1, "在高速公路上错过出口时，可以倒车或者逆行返回。", false},
    {1, "驾驶证被暂扣期间，驾驶人不得驾驶机动车。", true},
    {1, "机动车行经没有交通信号灯的人行横道，遇行人正在通过时，应当停车让行。", true},
    // 2. 交通信号
    {2, "红灯亮时，右转弯的车辆在不妨碍被放行的车辆、行人通行的情况下，可以通行。", true},
    {2, "绿灯亮时，转弯的车辆可以不让被放行的直行车辆和行人先行。", false},
    {2, "黄灯亮时，已越过停止线的车辆可以继续通行。", true},
    {2, "交通警察的指挥与交通信号灯不一致时，应当按照交通信号灯通行。", false},
    {2, "道路中间的黄色实线是禁止车辆跨越的标线。", true},
    {2, "减速让行标志是顶角朝下的倒三角形。", true},
    {2, "在划有导向箭头的车道内，车辆可以不按箭头指示的方向行驶。", false},
    // 3. 安全行车、文明驾驶基础知识
    {3, "机动车行驶时，驾驶人和乘坐人员应当按规定使用安全带。", true},
    {3, "驾驶机动车时可以拨打、接听手持电话。", false},
    {3, "在冰雪路面上行驶需要停车时，应当紧急制动。", false},
    {3, "前方道路拥堵时，可以借用应急车道超越前车。", false},
    {3, "在没有中心隔离设施的道路上会车时，应当减速靠右行驶，与其他车辆、行人保持必要的安全距离。", true},
    {3, "驾驶机动车下长坡时，可以空挡滑行以节约燃油。", false},
    {3, "同方向近距离跟车行驶时，后车不得使用远光灯。", true},
    {3, "发生交通事故造成人身伤亡的，驾驶人应当立即抢救受伤人员，并迅速报警。", true},
    // 4. 机动车驾驶操作相关基础知识
    {4, "倒车时，应当察明车后情况，确认安全后再倒车。", true},
    {4, "行车中发现制动失灵时，应当立即关闭发动机。", false},
    {4, "安全气囊要与安全带配合使用才能起到应有的保护作用。", true},
    {4, "通过积水路段时，应当加速冲过以免发动机熄火。", false},
    {4, "装有防抱死制动系统（ABS）的机动车紧急制动时，仍能保持一定的转向能力。", true},
    {4, "发动机冷却液温度过高时，应当立即打开散热器盖查看。", false},
};

// What a question picture shows. The picture is drawn for its scene, and the
// question asks about that scene, so its right answer holds for the picture.
enum class Scene {
    NoEntry,
    NoPassing,
    NoLeftTurn,
    Danger,
    SignalAhead,
    GoStraight,
    TurnLeft,
    TurnRight,
    GuideSign,
    RedLight,
    YellowLight,
    GreenLight,
    WhiteDashed,
    WhiteSolid,
    YellowDashed,
    YellowSolid,
};

// One fact about a scene. As a multiple-choice question: the stem, the right
// option and three wrong ones. As a true/false question: lead + an option + "。",
// right when the option is the right one.
struct PictureFact {
    Scene scene;
    const char *question;
    const char *lead;
    const char *right;
    const char *wrong[3];
};

#define TESSOVAR_SIGN_MEANING "图中标志表示什么？", "图中标志表示"
#define TESSOVAR_SIGN_CLASS "图中标志属于哪一类交通标志？", "图中标志属于"
#define TESSOVAR_LIGHT "驾驶机动车遇到图中的信号灯时，应当怎样做？", "驾驶机动车遇到图中的信号灯时，应当"
#define TESSOVAR_LINE "图中道路中间的标线表示什么？", "图中道路中间的标线表示"

inline constexpr PictureFact kPictureFacts[] = {
    {Scene::NoEntry, TESSOVAR_SIGN_MEANING, "禁止驶入", {"禁止停车", "注意危险", "单行路"}},
    {Scene::NoEntry, TESSOVAR_SIGN_CLASS, "禁令标志", {"警告标志", "指示标志", "指路标志"}},
    {Scene::NoPassing, TESSOVAR_SIGN_MEANING, "禁止通行", {"禁止驶入", "解除限制速度", "注意行人"}},
    {Scene::NoPassing, TESSOVAR_SIGN_CLASS, "禁令标志", {"警告标志", "指示标志", "指路标志"}},
    {Scene::NoLeftTurn, TESSOVAR_SIGN_MEANING, "禁止向左转弯", {"向左转弯", "禁止掉头", "注意左侧合流"}},
    {Scene::Danger, TESSOVAR_SIGN_MEANING, "注意危险", {"禁止通行", "前方施工", "禁止停车"}},
    {Scene::Danger, TESSOVAR_SIGN_CLASS, "警告标志", {"禁令标志", "指示标志", "指路标志"}},
    {Scene::SignalAhead, TESSOVAR_SIGN_MEANING, "注意信号灯", {"前方信号灯故障", "禁止通行", "路口有交通警察指挥"}},
    {Scene::GoStraight, TESSOVAR_SIGN_MEANING, "直行", {"向左转弯", "向右转弯", "禁止直行"}},
    {Scene::GoStraight, TESSOVAR_SIGN_CLASS, "指示标志", {"禁令标志", "警告标志", "指路标志"}},
    {Scene::TurnLeft, TESSOVAR_SIGN_MEANING, "向左转弯", {"直行", "向右转弯", "禁止向左转弯"}},
    {Scene::TurnRight, TESSOVAR_SIGN_MEANING, "向右转弯", {"直行", "向左转弯", "禁止向右转弯"}},
    {Scene::GuideSign, TESSOVAR_SIGN_CLASS, "指路标志", {"禁令标志", "警告标志", "指示标志"}},
    {Scene::RedLight, TESSOVAR_LIGHT, "在停止线以外停车等待", {"加速通过路口", "鸣喇叭后通过路口", "跟随前车通过路口"}},
    {Scene::YellowLight,
     TESSOVAR_LIGHT,
     "未越过停止线的停车等待，已越过停止线的继续通行",
     {"加速抢在红灯亮起前通过", "倒车退回停止线以内", "在路口中央停车等待"}},
    {Scene::GreenLight,
     TESSOVAR_LIGHT,
     "在确保安全的前提下通过路口",
     {"在停止线以外停车等待", "开启危险报警闪光灯后停车", "倒车让行"}},
    {Scene::WhiteDashed,
     TESSOVAR_LINE,
     "可跨越同向车行道分界线",
     {"禁止跨越同向车行道分界线", "可跨越对向车行道分界线", "禁止跨越对向车行道分界线"}},
    {Scene::WhiteSolid,
     TESSOVAR_LINE,
     "禁止跨越同向车行道分界线",
     {"可跨越同向车行道分界线", "可跨越对向车行道分界线", "禁止跨越对向车行道分界线"}},
    {Scene::YellowDashed,
     TESSOVAR_LINE,
     "可跨越对向车行道分界线",
     {"可跨越同向车行道分界线", "禁止跨越同向车行道分界线", "禁止跨越对向车行道分界线"}},
    {Scene::YellowSolid,
     TESSOVAR_LINE,
     "禁止跨越对向车行道分界线",
     {"可跨越同向车行道分界线", "禁止跨越同向车行道分界线", "可跨越对向车行道分界线"}},
};

#undef TESSOVAR_SIGN_MEANING
#undef TESSOVAR_SIGN_CLASS
#undef TESSOVAR_LIGHT
#undef TESSOVAR_LINE

} // namespace SampleTexts
