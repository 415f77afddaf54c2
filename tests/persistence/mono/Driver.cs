// Writes and reads saves with the runtime's own formatter, for the interoperability tests.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Driver
{
    static readonly int[] Missions = { 3, 2, 4, 3, 2, 1, 0 };

    // The same save as the C++ tests' FullSave().
    static Player MakePlayer(uint id, PlayerType type, int seed)
    {
        var p = new Player(id, type);
        for (int t = 0; t < 7; ++t)
        {
            var scores = new int[Missions[t]];
            var played = new bool[Missions[t]];
            var tutorial = new bool[Missions[t]];
            for (int m = 0; m < Missions[t]; ++m)
            {
                scores[m] = (seed * 37 + t * 11 + m * 5) % 1000 - 20;
                played[m] = (seed + t + m) % 2 == 0;
                tutorial[m] = (seed + m) % 3 == 0;
            }
            p.competition_scores[(MissionType)t] = scores;
            p.competition_isplayed[(MissionType)t] = played;
            p.competition_tutorialView[(MissionType)t] = tutorial;
        }
        p.rank = seed % 8 + 1;
        p.numberStartLuckyCard += seed % 4;
        p.askToUseLuckCard = seed % 2 == 1;
        p.inLastChanceState = seed % 3 == 1;
        p.usedLastChance = seed % 5 == 2;
        p.seeForceMessage = seed % 2 == 0;
        p.seeWeakMessage = seed % 3 == 0;
        for (int k = 0; k < seed % 6; ++k) p.AddSeeProvocation((uint)((seed + k + 1) % 8));
        return p;
    }

    static SaveManager.SaveData FullSave()
    {
        var s = new SaveManager.SaveData();
        s.idUser = "player-42 é";
        s.lastSaveDate = new DateTime(638400000000000000, DateTimeKind.Utc);
        var solo = s.gameData.soloData;
        solo.difficultyMode = DifficultyMode.ELITE;
        foreach (uint id in new uint[] { 3, 0 }) solo.players[PlayerType.HUMAN].Add(id, MakePlayer(id, PlayerType.HUMAN, (int)id + 1));
        foreach (uint id in new uint[] { 1, 2, 4, 5, 6, 7 }) solo.players[PlayerType.BOT].Add(id, MakePlayer(id, PlayerType.BOT, (int)id + 10));
        var versus = s.gameData.versusData;
        versus.difficultyMode = DifficultyMode.NINJA;
        versus.players[PlayerType.HUMAN].Add(5, MakePlayer(5, PlayerType.HUMAN, 20));
        versus.players[PlayerType.HUMAN].Add(6, MakePlayer(6, PlayerType.HUMAN, 21));
        versus.players[PlayerType.BOT].Add(2, MakePlayer(2, PlayerType.BOT, 22));
        versus.players[PlayerType.BOT].Add(7, MakePlayer(7, PlayerType.BOT, 23));
        return s;
    }

    // FullSave with values a later version of the game could write, as the C++ tests' SaveWithUnknownValues().
    static SaveManager.SaveData SaveWithUnknownValues()
    {
        var s = FullSave();
        s.gameData.soloData.difficultyMode = (DifficultyMode)7;
        s.gameData.soloData.players[PlayerType.HUMAN][3].competition_scores[(MissionType)9] = new int[] { 11, 12 };
        var later = new Dictionary<uint, Player>();
        later.Add(9, MakePlayer(9, (PlayerType)5, 20));
        s.gameData.versusData.players.Add((PlayerType)5, later);
        return s;
    }

    // An enumerator by name; a value the enumeration does not define as its number.
    static string En(Enum e)
    {
        return Enum.IsDefined(e.GetType(), e) ? Str(e.ToString()) : Convert.ToInt32(e).ToString();
    }

    static string Str(string s)
    {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"' || c == '\\') b.Append('\\').Append(c);
            else if (c < ' ') b.AppendFormat("\\u{0:x4}", (int)c);
            else b.Append(c);
        }
        return b.Append('"').ToString();
    }

    static string Ints<T>(IEnumerable<T> values, Func<T, string> f)
    {
        var parts = new List<string>();
        foreach (var v in values) parts.Add(f(v));
        return "[" + string.Join(",", parts) + "]";
    }

    static string Table<T>(Dictionary<MissionType, T[]> map, Func<T, string> f)
    {
        if (map == null) return "null";
        var parts = new List<string>();
        foreach (var e in map) parts.Add("{\"key\":" + En(e.Key) + ",\"value\":" + Ints(e.Value, f) + "}");
        return "[" + string.Join(",", parts) + "]";
    }

    static string B(bool b) { return b ? "true" : "false"; }

    static string PlayerJson(Player p)
    {
        if (p == null) return "null";
        var items = new List<uint>(p.seeProvocation);
        return "{\"id\":" + p.id + ",\"rank\":" + p.rank + ",\"type\":" + En(p.type) +
               ",\"competition_scores\":" + Table(p.competition_scores, x => x.ToString()) +
               ",\"competition_isplayed\":" + Table(p.competition_isplayed, B) +
               ",\"competition_tutorialView\":" + Table(p.competition_tutorialView, B) +
               ",\"numberStartLuckyCard\":" + p.numberStartLuckyCard + ",\"askToUseLuckCard\":" + B(p.askToUseLuckCard) +
               ",\"inLastChanceState\":" + B(p.inLastChanceState) + ",\"usedLastChance\":" + B(p.usedLastChance) +
               ",\"seeForceMessage\":" + B(p.seeForceMessage) + ",\"seeWeakMessage\":" + B(p.seeWeakMessage) +
               ",\"seeProvocation\":" + Ints(items, x => x.ToString()) + "}";
    }

    static string InfoJson(SaveManager.SaveData.GameInfo info)
    {
        if (info == null) return "null";
        string players = "null";
        if (info.players != null)
        {
            var parts = new List<string>();
            foreach (var e in info.players)
            {
                string inner = "null";
                if (e.Value != null)
                {
                    var ps = new List<string>();
                    foreach (var p in e.Value) ps.Add("{\"key\":" + p.Key + ",\"value\":" + PlayerJson(p.Value) + "}");
                    inner = "[" + string.Join(",", ps) + "]";
                }
                parts.Add("{\"key\":" + En(e.Key) + ",\"value\":" + inner + "}");
            }
            players = "[" + string.Join(",", parts) + "]";
        }
        return "{\"players\":" + players + ",\"difficultyMode\":" + En(info.difficultyMode) + "}";
    }

    static string SaveJson(SaveManager.SaveData s)
    {
        string game = s.gameData == null ? "null"
            : "{\"soloData\":" + InfoJson(s.gameData.soloData) + ",\"versusData\":" + InfoJson(s.gameData.versusData) + "}";
        return "{\"idUser\":" + Str(s.idUser) + ",\"lastSaveDate\":{\"ticks\":" + s.lastSaveDate.Ticks +
               ",\"kind\":" + Str(s.lastSaveDate.Kind.ToString()) + "},\"gameData\":" + game + "}";
    }

    static SaveManager.SaveData Read(string path)
    {
        using (var f = File.OpenRead(path)) return (SaveManager.SaveData)new BinaryFormatter().Deserialize(f);
    }

    static void Write(string path, SaveManager.SaveData s)
    {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, s);
    }

    public static int Main(string[] args)
    {
        switch (args[0])
        {
            case "fresh": Write(args[1], new SaveManager.SaveData()); return 0;
            case "build": Write(args[1], FullSave()); return 0;
            case "future": Write(args[1], SaveWithUnknownValues()); return 0;
            case "dump": File.WriteAllText(args[2], SaveJson(Read(args[1])), new UTF8Encoding(false)); return 0;
            case "reserialize": Write(args[2], Read(args[1])); return 0;
        }
        return 2;
    }
}
